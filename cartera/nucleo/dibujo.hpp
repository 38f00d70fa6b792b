// Curves thinned for drawing.
#pragma once

#include <span>
#include <vector>

namespace vardelo::cartera::nucleo {

/// The rows to draw out of `filas`: the first, and then evenly spaced ones, 200 to 399 if there are so many.
std::vector<std::size_t> filas_dibujadas(std::size_t filas);

/// The cumulative return at those rows, in percent with 2 decimals.
std::vector<double> curva_dibujada(std::span<const double> rendimientos);

}  // namespace vardelo::cartera::nucleo
