/*
 * Makes an altered copy of a price history, multiplying the four prices of a candle by one factor
 * taken from its noise, its ATR and its own close. NaN prices are carried through, while gaps in
 * the ATR are filled.
 */
#include "robustez/nucleo/ruido.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "robustez/nucleo/distribucion.hpp"

namespace vardelo::robustez::nucleo {
namespace {

using Limites = std::numeric_limits<double>;

constexpr double CIERRE_MINIMO = 1e-9;

double mediana_de_los_conocidos(std::span<const double> valores) {
    std::vector<double> conocidos;
    std::ranges::copy_if(valores, std::back_inserter(conocidos), [](double valor) { return !std::isnan(valor); });
    return conocidos.empty() ? Limites::quiet_NaN() : mediana(conocidos);
}

// Unlike the standard pair, these give NaN whichever side it is on.
double mayor(double a, double b) {
    // `std::max` gives its first argument when a comparison with NaN fails, so only `b` needs a
    // check.
    return std::isnan(b) ? b : std::max(a, b);
}

double menor(double a, double b) {
    return std::isnan(b) ? b : std::min(a, b);
}

}  // namespace

Precios alterar(Precios precios, std::span<const double> atr, std::span<const double> ruido) {
    auto& [o, h, l, c] = precios;
    for (const std::size_t largo : {o.size(), h.size(), l.size(), c.size(), atr.size()}) {
        if (largo != ruido.size()) throw std::invalid_argument("Las series del mercado no tienen el mismo largo.");
    }
    const double atr_tipico = mediana_de_los_conocidos(atr);
    for (std::size_t i = 0; i < ruido.size(); ++i) {
        // An infinite ATR is made finite, since infinity times a noise of 0 would be NaN.
        const double rango = std::isnan(atr[i]) ? atr_tipico : std::clamp(atr[i], Limites::lowest(), Limites::max());
        // Noise 0.5, ATR 2 and close 100 give 1.01: the close moves by 1, half the ATR. The
        // minimum keeps the divisor above zero.
        const double factor = 1 + ruido[i] * (rango / mayor(c[i], CIERRE_MINIMO));
        o[i] *= factor;
        c[i] *= factor;
        // Open and close are already scaled here; rounding could otherwise leave them outside the
        // high and low.
        h[i] = mayor(h[i] * factor, mayor(o[i], c[i]));
        l[i] = menor(l[i] * factor, menor(o[i], c[i]));
    }
    return precios;
}

}  // namespace vardelo::robustez::nucleo
