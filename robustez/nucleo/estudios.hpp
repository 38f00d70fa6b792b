// The trade Monte Carlo: does a backtest's result rest on luck in its list of trades?
#pragma once

#include <span>

#include "robustez/nucleo/azar.hpp"

namespace vardelo::robustez::nucleo {

/// The real sequence, and the worst case of each study. All are percentages.
struct Estudios {
    double caida_real;
    double anual_real;
    double caida_barajando;      ///< the same trades in another order
    double anual_saltando;       ///< each trade skipped one time in ten
    double anual_deslizando;     ///< each trade paying from 0 to twice `coste` more
    double anual_remuestreando;  ///< the trades drawn with replacement
    double caida_remuestreando;
};

/// Runs each study `simulaciones` times, at least once. The rows of `azar` have one value a trade.
Estudios estudiar(std::span<const double> rendimientos, double anos, double coste, std::size_t simulaciones,
                  Azar& azar);

}  // namespace vardelo::robustez::nucleo
