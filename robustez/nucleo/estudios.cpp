/*
 * Resamples a list of trade returns in four ways and reduces the outcomes to worst-case
 * percentiles, set beside the figures of the real sequence. `estudiar` works in batches through
 * `por_tandas`, and within a batch the studies take turns filling their own samples. They share
 * one `azar`, so the order of those loops is part of what decides the random numbers a study gets.
 * Drawdown depends on the path and is found by replaying trades through `Capital`; annual return
 * depends on the product alone, so it comes from sums of logarithms.
 */
#include "robustez/nucleo/estudios.hpp"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "comun/nucleo/estadistica.hpp"
#include "robustez/nucleo/capital.hpp"
#include "robustez/nucleo/distribucion.hpp"

namespace vardelo::robustez::nucleo {
namespace {

constexpr double PARTE_SALTADA = 0.1;

/// So many factors of at least 0.01 cannot underflow.
constexpr std::size_t FACTORES_POR_LOGARITMO = 128;
constexpr std::size_t CARRILES = 8;

/// Several running products, so that no multiplication waits for the one before.
double producto(std::span<const double> factores) {
    std::array<double, CARRILES> parciales{};
    parciales.fill(1);
    // With 20 factors, two passes fill the lanes and the last 4 are multiplied in at the end; an
    // empty span gives 1.
    for (; factores.size() >= CARRILES; factores = factores.subspan(CARRILES)) {
        for (std::size_t i = 0; i < CARRILES; ++i) parciales[i] *= factores[i];
    }
    double total = 1;
    for (const double parcial : parciales) total *= parcial;
    for (const double factor : factores) total *= factor;
    return total;
}

/// One logarithm for a whole block of factors, unless their product overflows.
double suma_de_logaritmos(std::span<const double> factores) {
    if (factores.size() <= FACTORES_POR_LOGARITMO) {
        const double total = producto(factores);
        if (!std::isinf(total) || factores.size() == 1) return std::log(total);
    }
    // 300 factors become four blocks of 75. Halving also rescues a product that overflowed, down
    // to a single factor, whose infinity is then its own.
    const std::size_t mitad = factores.size() / 2;
    return suma_de_logaritmos(factores.first(mitad)) + suma_de_logaritmos(factores.subspan(mitad));
}

/// Each method is one simulation of one study, and draws one row. The loops over a row are written
/// so that compilers vectorise them.
class Simulador {
public:
    // The logarithms are taken once here, so `saltar` and `remuestrear` only have to add them up.
    // The span and `azar` are not copied: both must outlive the object.
    Simulador(std::span<const double> rendimientos, double anos, Azar& azar)
        : rendimientos_(rendimientos), anos_(anos), azar_(azar) {
        for (const double rendimiento : rendimientos) logaritmos_.push_back(std::log1p(sin_ruina(rendimiento)));
    }

    // Only the drawdown is of interest: reordering the same factors leaves their product as it
    // was.
    double barajar() { return operar(rendimientos_, azar_.permutacion()).caida(); }

    double saltar() {
        const std::span<double> fila = azar_.uniformes();
        for (std::size_t i = 0; i < fila.size(); ++i) {
            const double logaritmo = logaritmos_[i];
            // The row is input and output at once: the draw is replaced by the trade's logarithm,
            // or by 0, a factor of 1, as if the trade had not happened.
            fila[i] = fila[i] > PARTE_SALTADA ? logaritmo : 0.0;
        }
        return anual(suma(fila));
    }

    double deslizar(double tope) {
        // `tope` arrives already doubled, so this also catches a finite cost whose double
        // overflows, and NaN.
        if (!std::isfinite(tope)) throw std::overflow_error("El coste debe ser un número finito.");
        if (tope < 0) throw std::invalid_argument("El coste no puede ser negativo.");
        const std::span<double> fila = azar_.uniformes();
        for (std::size_t i = 0; i < fila.size(); ++i) {
            // A return of 0.02 with a `tope` of 0.001 and a draw of 0.5 gives 1.0195. The floor
            // provides the lower bound that `FACTORES_POR_LOGARITMO` counts on.
            fila[i] = std::max(1 + (rendimientos_[i] - tope * fila[i]), 1 + RENDIMIENTO_MINIMO);
        }
        return anual(suma_de_logaritmos(fila));
    }

    /// The annual return and the drawdown of the same draw.
    std::array<double, 2> remuestrear() {
        Capital capital;
        double logaritmo = 0;
        for (const std::uint32_t posicion : azar_.con_reposicion()) {
            capital.operar(rendimientos_[posicion]);
            logaritmo += logaritmos_[posicion];
        }
        const double caida = capital.caida();
        return {anual(logaritmo), caida};
    }

private:
    // Scaling the logarithm takes the root of the growth: 1.21 over two years is 1.1 a year, a
    // gain of 10 %.
    double anual(double logaritmo) const { return ganancia(std::exp(logaritmo * por_ano(anos_))); }

    std::span<const double> rendimientos_;
    std::vector<double> logaritmos_;
    double anos_;
    Azar& azar_;
};

}  // namespace

Estudios estudiar(std::span<const double> rendimientos, double anos, double coste, std::size_t simulaciones,
                  Azar& azar) {
    Simulador simulador(rendimientos, anos, azar);
    std::vector<double> barajadas;
    std::vector<double> saltadas;
    std::vector<double> deslizadas;
    std::vector<double> anuales;
    std::vector<double> caidas;
    for (auto* muestra : {&barajadas, &saltadas, &deslizadas, &anuales, &caidas}) muestra->reserve(simulaciones);

    por_tandas(simulaciones, [&](std::size_t filas) {
        for (std::size_t i = 0; i < filas; ++i) barajadas.push_back(simulador.barajar());
        for (std::size_t i = 0; i < filas; ++i) saltadas.push_back(simulador.saltar());
        // Uniform draws up to twice the cost average `coste` itself.
        for (std::size_t i = 0; i < filas; ++i) deslizadas.push_back(simulador.deslizar(2 * coste));
        for (std::size_t i = 0; i < filas; ++i) {
            const auto [anual, caida] = simulador.remuestrear();
            anuales.push_back(anual);
            caidas.push_back(caida);
        }
    });

    // Drawdowns are negative, so a low percentile is the bad end for them as it is for returns.
    const Capital real = operar(rendimientos);
    return {
        .caida_real = real.caida(),
        .anual_real = real.anual(anos),
        .caida_barajando = percentil(barajadas, PEOR_CASO),
        .anual_saltando = percentil(saltadas, PEOR_CASO),
        .anual_deslizando = percentil(deslizadas, PEOR_CASO),
        .anual_remuestreando = percentil(anuales, PEOR_CASO),
        .caida_remuestreando = percentil(caidas, PEOR_CASO),
    };
}

}  // namespace vardelo::robustez::nucleo
