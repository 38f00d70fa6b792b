/*
 * Adds series pairwise and builds the mean and the correlation on that sum. `correlacion` first
 * asks `varia`, then takes both means and gathers the products of the deviations in one pass. It
 * indexes `y` by the length of `x`.
 */
#include "comun/nucleo/estadistica.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace vardelo {
namespace {

// The shape of NumPy's sum: halves down to a block, and eight running sums within it.
constexpr std::size_t BLOQUE = 128;
constexpr std::size_t CARRILES = 8;

}  // namespace

double suma(std::span<const double> valores) {
    if (valores.size() > BLOQUE) {
        // Rounding down to a multiple of eight leaves a tail only in the last block: 300 values
        // split into 144 and 156.
        const std::size_t mitad = valores.size() / 2 / CARRILES * CARRILES;
        return suma(valores.first(mitad)) + suma(valores.subspan(mitad));
    }
    std::array<double, CARRILES> s{};
    for (; valores.size() >= CARRILES; valores = valores.subspan(CARRILES)) {
        for (std::size_t i = 0; i < CARRILES; ++i) s[i] += valores[i];
    }
    // This grouping fixes the rounding; adding in another order can change the last bits.
    double total = ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
    for (const double valor : valores) total += valor;
    return total;
}

double media(std::span<const double> valores) {
    return suma(valores) / static_cast<double>(valores.size());
}

bool varia(std::span<const double> valores) {
    return std::ranges::adjacent_find(valores, std::not_equal_to{}) != valores.end();
}

double correlacion(std::span<const double> x, std::span<const double> y) {
    if (!varia(x) || !varia(y)) return std::numeric_limits<double>::quiet_NaN();
    const double media_x = media(x);
    const double media_y = media(y);
    double xx = 0.0;
    double yy = 0.0;
    double xy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double dx = x[i] - media_x;
        const double dy = y[i] - media_y;
        xx += dx * dx;
        yy += dy * dy;
        xy += dx * dy;
    }
    // Dividing by each root in turn avoids the product `xx * yy`, which could overflow. Rounding
    // may pass 1 slightly, hence the clamp.
    return std::clamp(xy / std::sqrt(xx) / std::sqrt(yy), -1.0, 1.0);
}

}  // namespace vardelo
