/*
 * Computes the data of a fan chart: the real equity curve, some resampled ones, percentile bands
 * around them, and the spread of drawdown and annual return. `trazar` picks the sample points and
 * walks the real order with `recorrer`; `simular` then walks random draws in the same way. Gains
 * are stored by point and not by curve, because a band needs the gains of the different curves at
 * one point. Curves and annual returns come from draws with replacement, drawdowns from separate
 * permutations.
 */
#include "robustez/nucleo/grafico.hpp"

#include <array>
#include <numeric>

#include "robustez/nucleo/capital.hpp"

namespace vardelo::robustez::nucleo {
namespace {

constexpr std::size_t BARRAS = 28;
constexpr int CASO_CENTRAL = 50;
// The outer bands mirror each other around the median.
constexpr std::array BANDAS{PEOR_CASO, CASO_CENTRAL, 100 - PEOR_CASO};

// 10 trades in at most 5 points give 0, 2, 5, 7, 10; 3 trades with room to spare give 0, 1, 2, 3.
// A single point stays at 0, and starting from 1 keeps it clear of the division by zero.
std::vector<std::size_t> puntos_de_muestra(std::size_t operaciones, std::size_t como_mucho) {
    std::vector<std::size_t> puntos(std::min(operaciones + 1, como_mucho));
    for (std::size_t i = 1; i < puntos.size(); ++i) puntos[i] = i * operaciones / (puntos.size() - 1);
    return puntos;
}

/// Fills `curva` with the trades at the positions of `orden`, and gives the capital after them all.
Capital recorrer(std::span<const double> rendimientos, std::span<const std::uint32_t> orden,
                 std::span<const std::size_t> puntos, std::span<double> curva) {
    Capital capital;
    std::size_t hechas = 0;
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        // `hechas` carries on from point to point, so a trade is applied once; this needs `puntos`
        // in ascending order.
        for (; hechas < puntos[i]; ++hechas) capital.operar(rendimientos[orden[hechas]]);
        curva[i] = ganancia(capital.valor());
    }
    // Trades remain here when the only point is 0. They still count for the capital returned.
    for (const std::uint32_t posicion : orden.subspan(hechas)) capital.operar(rendimientos[posicion]);
    return capital;
}

// Entry i of `anuales` and of each list in `por_punto` belongs to one draw; entry i of `caidas`
// comes from another.
struct Simulaciones {
    std::vector<std::vector<double>> por_punto;  ///< every curve's gain at each point, in order of simulation
    std::vector<double> anuales;
    std::vector<double> caidas;
};

Simulaciones simular(std::span<const double> rendimientos, double anos, std::span<const std::size_t> puntos,
                     std::size_t cuantas, Azar& azar) {
    Simulaciones s;
    s.por_punto.resize(puntos.size());
    for (auto& ganancias : s.por_punto) ganancias.reserve(cuantas);
    Curva curva(puntos.size());
    por_tandas(cuantas, [&](std::size_t filas) {
        for (std::size_t i = 0; i < filas; ++i) {
            s.anuales.push_back(recorrer(rendimientos, azar.con_reposicion(), puntos, curva).anual(anos));
            for (std::size_t p = 0; p < curva.size(); ++p) s.por_punto[p].push_back(curva[p]);
        }
        for (std::size_t i = 0; i < filas; ++i) s.caidas.push_back(operar(rendimientos, azar.permutacion()).caida());
    });
    return s;
}

}  // namespace

Grafico trazar(std::vector<double> rendimientos, double anos, Detalle detalle, Azar& azar) {
    // The list was taken by value, so the caller's returns keep their losses unfloored.
    std::ranges::transform(rendimientos, rendimientos.begin(), sin_ruina);
    Grafico g{};
    g.puntos = puntos_de_muestra(rendimientos.size(), detalle.puntos);

    std::vector<std::uint32_t> en_orden(rendimientos.size());
    std::iota(en_orden.begin(), en_orden.end(), 0U);
    g.real.resize(g.puntos.size());
    const Capital real = recorrer(rendimientos, en_orden, g.puntos, g.real);
    g.caida_real = real.caida();
    g.anual_real = real.anual(anos);

    auto [por_punto, anuales, caidas] = simular(rendimientos, anos, g.puntos, detalle.simulaciones, azar);
    // Without this cap, asking for more lines than simulations would read past the end of
    // `ganancias`.
    g.lineas.resize(std::min(detalle.lineas, detalle.simulaciones));
    for (auto& ganancias : por_punto) {
        // The lines first: taking a percentile loses the order of the simulations.
        for (std::size_t i = 0; i < g.lineas.size(); ++i) g.lineas[i].push_back(ganancias[i]);
        for (const int banda : BANDAS) g.bandas[banda].push_back(percentil(ganancias, banda));
    }

    g.caidas = histograma(caidas, BARRAS);
    g.caida_p5 = percentil(caidas, PEOR_CASO);
    g.anuales = histograma(anuales, BARRAS);
    g.anual_p5 = percentil(anuales, PEOR_CASO);
    g.anual_p50 = percentil(anuales, CASO_CENTRAL);
    // Breaking exactly even counts as losing. The division below needs at least one simulation.
    const auto perdedoras = std::ranges::count_if(anuales, [](double anual) { return anual <= 0; });
    // In this order: 676 of 8000 are 8.45, which rounds to 8.4, but 676 / 8000 * 100 is 8.450000000000001.
    g.pierde = 100.0 * static_cast<double>(perdedoras) / static_cast<double>(anuales.size());
    return g;
}

}  // namespace vardelo::robustez::nucleo
