// Weights, and the daily returns of a portfolio that is brought back to them every day.
#pragma once

#include "cartera/nucleo/tabla.hpp"

namespace vardelo::cartera::nucleo {

enum class Ponderacion : std::uint8_t {
    iguales,
    volatilidad,  ///< inverse volatility; a flat column gets nothing, unless all of them are flat
};

/// Places in a table's columns.
using Puestos = std::vector<std::size_t>;

/// 0, 1, ... up to `n`, which is left out.
Puestos primeros_puestos(std::size_t n);

/// Mixes any one or more columns of a table, which must outlive it.
class Mezclador {
public:
    Mezclador(const Columnas& columnas, Ponderacion ponderacion);

    /// In the order of `puestos`, summing to 1.
    std::vector<double> pesos(const Puestos& puestos) const;

    /// The weighted sum of each row. A NaN counts as 0.
    std::vector<double> combinar(const Puestos& puestos) const;

private:
    const Columnas& columnas_;
    std::vector<double> cuotas_;  ///< each column's weight before scaling
};

}  // namespace vardelo::cartera::nucleo
