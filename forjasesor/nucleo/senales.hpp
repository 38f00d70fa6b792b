// The entry signals: for each family, the body of the MQL5 function `bool Senal(int i, int lado)`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo::forjasesor::nucleo {

inline constexpr std::size_t PARAMETROS_POR_SENAL = 3;

struct Parametros {
    /// Each parameter as a literal of either kind.
    std::array<std::string, PARAMETROS_POR_SENAL> enteros, reales;

    /// A parameter as an index into a list, negative from its end. Only the families that pick
    /// from a list ask for it.
    std::function<std::int64_t(std::size_t posicion)> indice;

    /// What an integer passes where the body uses it, and only there: a file refuses one that
    /// MQL5's `int` cannot hold, though the family may read that parameter as a double instead.
    std::string (*entero_usado)(std::string cifras) = [](std::string cifras) { return cifras; };
};

/// Nothing for an unknown family; `std::out_of_range` for an index outside its list.
std::optional<std::string> cuerpo_de_senal(std::string_view familia, const Parametros& parametros);

/// Every family that has a body, sorted.
std::vector<std::string_view> familias();

}  // namespace vardelo::forjasesor::nucleo
