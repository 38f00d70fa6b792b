// Sums and correlations that agree with NumPy's, and the floor under a trade's return.
#pragma once

#include <algorithm>
#include <span>

namespace vardelo {

/// `numpy.sum`, bit for bit: pairwise, so the error grows with log n rather than n.
double suma(std::span<const double> valores);

/// `numpy.mean`; NaN without values.
double media(std::span<const double> valores);

/// Whether any two values differ. Asked of the values themselves: the mean of equal values need not equal them.
bool varia(std::span<const double> valores);

/// Pearson's coefficient of two series of one length, from -1 to 1; NaN when either does not vary.
double correlacion(std::span<const double> x, std::span<const double> y);

/// So that one ruinous trade leaves something to compound.
inline constexpr double RENDIMIENTO_MINIMO = -0.99;

/// NaN stays NaN.
constexpr double sin_ruina(double rendimiento) {
    return std::max(rendimiento, RENDIMIENTO_MINIMO);
}

}  // namespace vardelo
