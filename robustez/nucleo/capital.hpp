// What a sequence of trades does to a capital of 1. Returns are fractions; figures are percentages.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "comun/nucleo/estadistica.hpp"

namespace vardelo::robustez::nucleo {

/// With fewer trades than this, neither a simulation nor a variant's backtest says anything.
inline constexpr std::size_t OPERACIONES_MINIMAS = 10;

constexpr double ganancia(double capital) {
    return (capital - 1) * 100;
}

/// The exponent that turns the growth over `anos` into that of one year.
constexpr double por_ano(double anos) {
    return 1 / std::max(anos, 1e-9);
}

class Capital {
public:
    void operar(double rendimiento) {
        valor_ *= 1 + rendimiento;
        pico_ = std::max(pico_, valor_);
        fondo_ = std::min(fondo_, valor_ / pico_);
    }

    double valor() const { return valor_; }

    /// The compound annual return.
    double anual(double anos) const { return ganancia(std::pow(valor_, por_ano(anos))); }

    /// The deepest fall below the running peak: 0 or negative, NaN once the capital is not a number.
    /// The starting capital is the first peak, so a loss on the first trade counts.
    double caida() const {
        return std::isnan(valor_ / pico_) ? std::numeric_limits<double>::quiet_NaN() : ganancia(fondo_);
    }

private:
    double valor_ = 1;
    double pico_ = 1;
    double fondo_ = 1;
};

inline Capital operar(std::span<const double> rendimientos) {
    Capital capital;
    for (const double rendimiento : rendimientos) capital.operar(rendimiento);
    return capital;
}

/// The same, taking the trades at those positions.
inline Capital operar(std::span<const double> rendimientos, std::span<const std::uint32_t> orden) {
    Capital capital;
    for (const std::uint32_t posicion : orden) capital.operar(rendimientos[posicion]);
    return capital;
}

}  // namespace vardelo::robustez::nucleo
