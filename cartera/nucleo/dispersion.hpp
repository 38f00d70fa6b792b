// Spread around the mean. Equal values have none at all, although their computed mean may miss
// them by a last bit: a deviation of 1e-18 would give a flat strategy the whole portfolio.
#pragma once

#include <span>
#include <vector>

namespace vardelo::cartera::nucleo {

/// Each value minus the mean.
std::vector<double> centrar(std::span<const double> valores);

/// The standard deviation with divisor n.
double desviacion_poblacional(std::span<const double> valores);

/// The standard deviation with divisor n - 1, of the values that are not NaN.
double desviacion_muestral(std::span<const double> valores);

}  // namespace vardelo::cartera::nucleo
