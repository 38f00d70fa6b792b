// The Monte Carlo chart: a fan of resampled equity curves, and how drawdown and annual return spread.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "robustez/nucleo/azar.hpp"
#include "robustez/nucleo/distribucion.hpp"

namespace vardelo::robustez::nucleo {

struct Detalle {
    std::size_t simulaciones;  ///< at least 1
    std::size_t lineas;        ///< how many of the simulated curves to keep
    std::size_t puntos;        ///< at most so many points a curve; at least 1
};

/// The gain, in percent, at each sample point.
using Curva = std::vector<double>;

struct Grafico {
    std::vector<std::size_t> puntos;  ///< counts of trades, evenly spread from none to all
    Curva real;
    std::vector<Curva> lineas;
    std::map<int, Curva> bandas;  ///< by percentile

    Histograma caidas;  ///< of the same trades in other orders
    double caida_real;
    double caida_p5;

    Histograma anuales;  ///< of the trades drawn with replacement
    double anual_real;
    double anual_p5;
    double anual_p50;
    double pierde;  ///< the percentage of those draws that gain nothing
};

/// The rows of `azar` have one value a trade.
Grafico trazar(std::vector<double> rendimientos, double anos, Detalle detalle, Azar& azar);

}  // namespace vardelo::robustez::nucleo
