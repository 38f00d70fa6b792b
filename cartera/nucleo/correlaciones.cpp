#include "cartera/nucleo/correlaciones.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "cartera/nucleo/dispersion.hpp"
#include "comun/nucleo/numeros.hpp"

namespace vardelo::cartera::nucleo {
namespace {

constexpr int DECIMALES = 3;

/// Independent running sums, which the compiler may turn into vector instructions.
constexpr std::size_t CARRILES = 8;

/// So many columns stay in the processor's cache while all the others go past them once.
constexpr std::size_t COLUMNAS_POR_TANDA = 16;

double producto_escalar(std::span<const double> x, std::span<const double> y) {
    std::array<double, CARRILES> sumas{};
    const std::size_t vueltas = x.size() / CARRILES;
    for (std::size_t vuelta = 0; vuelta < vueltas; ++vuelta) {
        for (std::size_t i = 0; i < CARRILES; ++i) sumas[i] += x[vuelta * CARRILES + i] * y[vuelta * CARRILES + i];
    }
    for (std::size_t i = vueltas * CARRILES; i < x.size(); ++i) sumas[0] += x[i] * y[i];
    return std::accumulate(sumas.begin(), sumas.end(), 0.0);
}

/// Centred and of length 1, so that a coefficient is one dot product. NaN where nothing varies.
std::vector<double> normalizar(std::span<const double> columna) {
    std::vector<double> desvios = centrar(columna);
    const double largo = std::sqrt(producto_escalar(desvios, desvios));
    for (double& desvio : desvios) desvio /= largo;
    return desvios;
}

double coeficiente(std::span<const double> x, std::span<const double> y) {
    const double producto = producto_escalar(x, y);
    return std::isfinite(producto) ? redondear_como_numpy(producto, DECIMALES) : 0.0;
}

}  // namespace

Columnas correlaciones(const Columnas& columnas, const Respiro& respiro) {
    const std::size_t n = columnas.size();
    Columnas normales(n);
    std::ranges::transform(columnas, normales.begin(), normalizar);

    Columnas matriz(n, std::vector<double>(n));
    for (std::size_t tanda = 0; tanda < n; tanda += COLUMNAS_POR_TANDA) {
        respiro();
        for (std::size_t b = tanda; b < n; ++b) {
            for (std::size_t a = tanda; a < std::min(tanda + COLUMNAS_POR_TANDA, b + 1); ++a) {
                matriz[a][b] = matriz[b][a] = coeficiente(normales[a], normales[b]);
            }
        }
    }
    return matriz;
}

}  // namespace vardelo::cartera::nucleo
