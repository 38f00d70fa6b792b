// Texts with named slots, written "{{nombre}}": signals, filters and the Expert Advisor's template.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vardelo::forjasesor::nucleo {

/// The text of a slot; nothing for a name that is not one.
using Huecos = std::function<std::optional<std::string>(std::string_view nombre)>;

/// Fills the slots in one pass, from left to right, so what goes into a slot is never searched.
std::string rellenar(std::string_view molde, const Huecos& huecos);

/// Every occurrence of `viejo`, which must not be empty, replaced by `nuevo`.
std::string sustituir(std::string_view texto, std::string_view viejo, std::string_view nuevo);

std::string unir(std::span<const std::string> textos, std::string_view separador);

}  // namespace vardelo::forjasesor::nucleo
