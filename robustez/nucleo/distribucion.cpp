#include "robustez/nucleo/distribucion.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vardelo::robustez::nucleo {
namespace {

/// The two values around a position of the sorted sample, and how far past the first it lies.
struct Vecinos {
    double bajo;
    double alto;
    double fraccion;
};

Vecinos vecinos_de(std::span<double> valores, double cuantil) {
    if (std::ranges::any_of(valores, [](double valor) { return std::isnan(valor); })) {
        constexpr double NADA = std::numeric_limits<double>::quiet_NaN();
        return {NADA, NADA, 0};
    }
    const double posicion = static_cast<double>(valores.size() - 1) * cuantil;
    const auto bajo = valores.begin() + static_cast<std::ptrdiff_t>(posicion);
    const double fraccion = posicion - std::floor(posicion);
    std::nth_element(valores.begin(), bajo, valores.end());
    return {*bajo, fraccion == 0 ? *bajo : *std::min_element(bajo + 1, valores.end()), fraccion};
}

}  // namespace

double percentil(std::span<double> valores, int p) {
    const auto [bajo, alto, fraccion] = vecinos_de(valores, p / 100.0);
    if (fraccion == 0) return bajo;
    // From the nearer end, as NumPy does: the last bit can decide a rounding.
    return fraccion < 0.5 ? bajo + (alto - bajo) * fraccion : alto - (alto - bajo) * (1 - fraccion);
}

double mediana(std::span<double> valores) {
    const auto [bajo, alto, fraccion] = vecinos_de(valores, 0.5);
    return fraccion == 0 ? bajo : (bajo + alto) / 2;
}

Histograma histograma(std::span<const double> valores, std::size_t barras) {
    if (!std::ranges::all_of(valores, [](double valor) { return std::isfinite(valor); })) {
        throw std::domain_error("No se puede hacer un histograma de valores que no son finitos.");
    }
    const auto [menor, mayor] = std::ranges::minmax(valores);
    const double margen = menor == mayor ? 0.5 : 0.0;
    const double desde = menor - margen;
    const double hasta = mayor + margen;
    const double paso = (hasta - desde) / static_cast<double>(barras);

    Histograma h{std::vector<std::size_t>(barras), {}};
    for (std::size_t i = 0; i < barras; ++i) h.bordes.push_back(static_cast<double>(i) * paso + desde);
    for (const double valor : valores) ++h.cuentas[std::ranges::upper_bound(h.bordes, valor) - h.bordes.begin() - 1];
    h.bordes.push_back(hasta);
    return h;
}

}  // namespace vardelo::robustez::nucleo
