#include "robustez/nucleo/distribucion.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace vardelo::robustez::nucleo {
namespace {

constexpr std::size_t POCOS = 32;

/// Moves the values below `pivote` to the front and counts them. Unlike `std::partition`, it has no
/// branch for random values to mispredict.
std::size_t separar_menores(std::span<double> valores, double pivote) {
    std::size_t menores = 0;
    for (double& valor : valores) {
        const bool es_menor = valor < pivote;
        std::swap(valor, valores[menores]);
        menores += static_cast<std::size_t>(es_menor);
    }
    return menores;
}

/// `std::nth_element`, which is left only a few values, or those that no pivot tells apart.
void colocar(std::span<double> valores, std::size_t puesto) {
    while (valores.size() > POCOS) {
        const auto [bajo, alto] = std::minmax(valores.front(), valores.back());
        const std::size_t menores = separar_menores(valores, std::clamp(valores[valores.size() / 2], bajo, alto));
        if (menores == 0) break;
        if (puesto < menores) {
            valores = valores.first(menores);
        } else {
            valores = valores.subspan(menores);
            puesto -= menores;
        }
    }
    std::nth_element(valores.begin(), valores.begin() + static_cast<std::ptrdiff_t>(puesto), valores.end());
}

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
    const auto puesto = static_cast<std::size_t>(posicion);
    const double fraccion = posicion - std::floor(posicion);
    colocar(valores, puesto);
    return {valores[puesto], fraccion == 0 ? valores[puesto] : std::ranges::min(valores.subspan(puesto + 1)), fraccion};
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
