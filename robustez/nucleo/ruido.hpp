// Price history that might have been.
#pragma once

#include <span>
#include <vector>

namespace vardelo::robustez::nucleo {

struct Precios {
    std::vector<double> apertura;
    std::vector<double> maximo;
    std::vector<double> minimo;
    std::vector<double> cierre;
};

/// Scales each candle as a whole so that its close moves by `ruido` times its ATR; the moves do not
/// add up along the series. A missing ATR counts as the median of the others.
/// `invalid_argument` unless every series has the same length.
Precios alterar(Precios precios, std::span<const double> atr, std::span<const double> ruido);

}  // namespace vardelo::robustez::nucleo
