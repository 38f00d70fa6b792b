// Describing a sample as NumPy does. A sample is never empty, and these functions may reorder it.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace vardelo::robustez::nucleo {

/// The percentile that stands for bad luck: 95 % of the simulations do better.
inline constexpr int PEOR_CASO = 5;

/// Linear interpolation at position p/100 × (size - 1) of the sorted values. NaN when any is.
double percentil(std::span<double> valores, int p);

/// The middle value, or the mean of the two middle ones. NaN when any is.
double mediana(std::span<double> valores);

struct Histograma {
    std::vector<std::size_t> cuentas;
    std::vector<double> bordes;
};

/// Even bins from the smallest value to the largest, or half a unit around a single one. A bin
/// holds its lower edge, and the last its upper edge too. `domain_error` unless all are finite.
Histograma histograma(std::span<const double> valores, std::size_t barras);

}  // namespace vardelo::robustez::nucleo
