/*
 * Measures a series of daily returns, either through the capital curve they compound into or
 * through their mean and spread. A table ties each measure to its key, formula and decimals, and
 * the enum's value is the index into it. The formulas leave short series and results that are not
 * finite to `medir`, which wraps them for a single measure and for the full set alike.
 */
#include "cartera/nucleo/medidas.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "cartera/nucleo/dispersion.hpp"
#include "comun/nucleo/estadistica.hpp"
#include "comun/nucleo/numeros.hpp"

namespace vardelo::cartera::nucleo {
namespace {

constexpr double DIAS_POR_ANO = 252.0;
constexpr std::size_t DIAS_MINIMOS = 20;

/// How far below its running peak the capital ends each day, as a fraction.
std::vector<double> caidas_diarias(std::span<const double> rendimientos) {
    std::vector<double> caidas = curva_de_capital(rendimientos);
    double pico = 1.0;
    for (double& capital : caidas) {
        pico = std::max(pico, capital);
        // Overwrites each capital with its drawdown: returns of 0.1 and -0.1 give capitals of 1.1
        // and 0.99, hence 0 and -0.1.
        capital = capital / pico - 1.0;
    }
    return caidas;
}

double anual(std::span<const double> rendimientos) {
    const double anos = static_cast<double>(rendimientos.size()) / DIAS_POR_ANO;
    // 126 days are half a year, so a final capital of 1.1 is squared to 1.21, or 21 %. `back`
    // needs at least one day.
    return (std::pow(curva_de_capital(rendimientos).back(), 1.0 / anos) - 1.0) * 100.0;
}

double caida(std::span<const double> rendimientos) {
    double peor = 0.0;
    for (const double del_dia : caidas_diarias(rendimientos)) {
        // `std::min` would keep `peor` when compared with NaN, and a broken series would pass for
        // one with a small drawdown.
        if (std::isnan(del_dia)) return del_dia;
        peor = std::min(peor, del_dia);
    }
    return peor * 100.0;
}

double sharpe(std::span<const double> rendimientos) {
    return media(rendimientos) / desviacion_poblacional(rendimientos) * std::sqrt(DIAS_POR_ANO);
}

double ret_dd(std::span<const double> rendimientos) {
    // The minimum of 1 stops a tiny drawdown from inflating the ratio: 8 % a year with a 0.2 %
    // drawdown scores 8, not 40.
    return anual(rendimientos) / std::max(std::abs(caida(rendimientos)), 1.0);
}

double estabilidad(std::span<const double> rendimientos) {
    std::vector<double> logaritmos = curva_de_capital(rendimientos);
    for (double& capital : logaritmos) {
        capital = std::log(capital);
        // A return below -1 can make the capital negative, and its logarithm NaN. The measure is
        // then 0, not missing.
        if (std::isnan(capital)) return 0.0;
    }
    if (!varia(logaritmos)) return 0.0;
    std::vector<double> tiempo(logaritmos.size());
    std::iota(tiempo.begin(), tiempo.end(), 0.0);
    const double coeficiente = correlacion(tiempo, logaritmos);
    // A plain square would lose the direction: a steady fall with a correlation of -0.9 must give
    // -0.81.
    return coeficiente * std::abs(coeficiente);
}

double ulcer(std::span<const double> rendimientos) {
    std::vector<double> caidas = caidas_diarias(rendimientos);
    for (double& del_dia : caidas) del_dia *= del_dia;
    return std::sqrt(media(caidas)) * 100.0;
}

double volatilidad(std::span<const double> rendimientos) {
    return desviacion_poblacional(rendimientos) * std::sqrt(DIAS_POR_ANO) * 100.0;
}

struct Definicion {
    const char* clave;
    double (*formula)(std::span<const double>);
    int decimales;
};

/// In the order of `Medida`. Each formula stands alone, so the search pays only for its objective.
constexpr std::array<Definicion, MEDIDAS.size()> DEFINICIONES{{
    {"anual", anual, 2},
    {"caida", caida, 2},
    {"sharpe", sharpe, 2},
    {"ret_dd", ret_dd, 2},
    {"estabilidad", estabilidad, 3},
    {"ulcer", ulcer, 2},
    {"volatilidad", volatilidad, 2},
}};

}  // namespace

const char* clave_de(Medida medida) {
    return DEFINICIONES[static_cast<std::size_t>(medida)].clave;
}

std::optional<double> medir(std::span<const double> rendimientos, Medida medida) {
    if (rendimientos.size() < DIAS_MINIMOS) return std::nullopt;
    const Definicion& definicion = DEFINICIONES[static_cast<std::size_t>(medida)];
    const double valor = definicion.formula(rendimientos);
    // A flat series has no spread, so its Sharpe ratio divides by 0 and ends here as a missing
    // value.
    if (!std::isfinite(valor)) return std::nullopt;
    return redondear(valor, definicion.decimales);
}

Medidas::Medidas(std::span<const double> rendimientos) {
    // `MEDIDAS` lists the measures in the enum's order, which lets the index operator find a value
    // by its enum number.
    std::ranges::transform(MEDIDAS, valores_.begin(), [&](Medida medida) { return medir(rendimientos, medida); });
}

std::vector<double> curva_de_capital(std::span<const double> rendimientos) {
    std::vector<double> curva(rendimientos.size());
    double capital = 1.0;
    for (std::size_t dia = 0; dia < curva.size(); ++dia) curva[dia] = capital *= 1.0 + rendimientos[dia];
    return curva;
}

}  // namespace vardelo::cartera::nucleo
