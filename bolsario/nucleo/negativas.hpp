// The broker reports notices, the end of its data and refusals alike, as numbered "errors".
#pragma once

#include <cstdint>
#include <string_view>

namespace vardelo::bolsario::nucleo {

/// Whether a message says that a history request was turned down (too many requests, no
/// permission...), so that candles may exist which did not come.
bool es_negativa(std::int64_t peticion, std::int64_t codigo, std::string_view texto);

}  // namespace vardelo::bolsario::nucleo
