// The bars of a Yahoo chart, and how they become rows.
#pragma once

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "comun/nucleo/filas.hpp"

namespace vardelo::descargar::nucleo {

/// A number is stored as the answer spells it: 100 or 100.0.
using Numero = std::variant<std::int64_t, double>;

/// One value a bar, null where the service has none. Columns may differ in length.
using Columna = std::vector<std::optional<Numero>>;

struct Grafico {
    std::vector<std::int64_t> tiempos;
    std::array<Columna, 4> precios;  ///< open, high, low, close
    Columna volumenes;               ///< empty when the service gives none
};

/// Scales each bar's prices by its adjusted close over its close, which takes dividends and splits
/// out of the history. A bar that lacks either loses its prices.
void ajustar(Grafico& grafico, const Columna& cierres_ajustados);

/// Adds the bars that have all four prices.
void fundir(TablaDeFilas& filas, const Grafico& grafico);

}  // namespace vardelo::descargar::nucleo
