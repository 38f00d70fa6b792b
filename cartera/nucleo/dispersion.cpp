/*
 * Derives both standard deviations from one centring step, so that equal values come out with a
 * spread of exactly 0.
 */
#include "cartera/nucleo/dispersion.hpp"

#include <cmath>

#include "comun/nucleo/estadistica.hpp"

namespace vardelo::cartera::nucleo {
namespace {

double suma_de_cuadrados(std::span<const double> valores) {
    std::vector<double> desvios = centrar(valores);
    for (double& desvio : desvios) desvio *= desvio;
    return suma(desvios);
}

}  // namespace

std::vector<double> centrar(std::span<const double> valores) {
    if (valores.empty()) return {};
    // When nothing varies the first value is the centre, and each difference is exactly 0.
    const double centro = varia(valores) ? media(valores) : valores.front();
    std::vector<double> desvios(valores.begin(), valores.end());
    for (double& desvio : desvios) desvio -= centro;
    return desvios;
}

double desviacion_poblacional(std::span<const double> valores) {
    return std::sqrt(suma_de_cuadrados(valores) / static_cast<double>(valores.size()));
}

double desviacion_muestral(std::span<const double> valores) {
    std::vector<double> presentes(valores.begin(), valores.end());
    std::erase_if(presentes, [](double valor) { return std::isnan(valor); });
    // For 1, 2, 3 this is the root of 2 / 2, so 1, against 0.816 with divisor n. A single value
    // gives 0 / 0, which is NaN.
    return std::sqrt(suma_de_cuadrados(presentes) / (static_cast<double>(presentes.size()) - 1.0));
}

}  // namespace vardelo::cartera::nucleo
