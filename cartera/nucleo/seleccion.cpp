/*
 * Builds a portfolio in two stages that share one `Estudio`. `estudiar` aligns the series and
 * works out once what does not depend on the choice; `elegir` then reads that study and grows a
 * `Cartera`, which `dar_paso` alone changes. In each round `mejor_candidata` measures a trial mix
 * for every column that `puede_entrar` admits. A place means the same strategy in the table, the
 * correlations and `solas`, so their order must stay the same.
 */
#include "cartera/nucleo/seleccion.hpp"

#include <algorithm>

namespace vardelo::cartera::nucleo {
namespace {

// Added once, to the portfolio's current value, so that an equal result does not count as an
// improvement.
constexpr double MEJORA_MINIMA = 1e-9;

// A correlation equal to the limit passes: with `max_corr` at 0.5, 0.5 enters and 0.51 does not.
// One member above it is enough to bar the candidate.
bool puede_entrar(std::size_t candidata, const Puestos& elegidas, const Estudio& estudio, double max_corr) {
    return std::ranges::none_of(elegidas, [&](std::size_t elegida) {
        return elegida == candidata || estudio.corr_semanal[candidata][elegida] > max_corr;
    });
}

/// Nothing when no strategy that may enter improves the portfolio.
std::optional<std::size_t> mejor_candidata(const Cartera& cartera, const Estudio& estudio, const Criterios& criterios,
                                           const Mezclador& mezclador) {
    std::optional<std::size_t> mejor;
    // `pasos` must not be empty, which is why `elegir` takes its first step before it searches.
    double liston = cartera.pasos.back().medidas[criterios.objetivo].value_or(SIN_VALOR) + MEJORA_MINIMA;
    for (std::size_t candidata = 0; candidata < estudio.solas.size(); ++candidata) {
        if (!puede_entrar(candidata, cartera.elegidas, estudio, criterios.max_corr)) continue;
        Puestos prueba = cartera.elegidas;
        prueba.push_back(candidata);
        const double valor = medir(mezclador.combinar(prueba), criterios.objetivo).value_or(SIN_VALOR);
        // Strict, so the earlier of two equals stays: from 1.20, candidates at 1.35, 1.35 and 1.31
        // leave the first.
        if (valor > liston) {
            liston = valor;
            mejor = candidata;
        }
    }
    return mejor;
}

// A newcomer changes everybody's share, so weights and returns are worked out again for the whole
// set. The measures come last because they read the new returns.
void dar_paso(Cartera& cartera, const Puestos& entran, const Mezclador& mezclador) {
    cartera.elegidas.insert(cartera.elegidas.end(), entran.begin(), entran.end());
    cartera.pesos = mezclador.pesos(cartera.elegidas);
    cartera.rendimientos = mezclador.combinar(cartera.elegidas);
    cartera.pasos.push_back({entran, Medidas(cartera.rendimientos)});
}

}  // namespace

Estudio estudiar(std::span<const Serie> series, const Respiro& respiro) {
    Estudio estudio;
    estudio.tabla = alinear(series);
    estudio.corr_diaria = correlaciones(estudio.tabla.columnas, respiro);
    estudio.corr_semanal = correlaciones(por_semanas(estudio.tabla), respiro);
    for (const auto& columna : estudio.tabla.columnas) estudio.solas.emplace_back(columna);
    return estudio;
}

std::size_t mejor_sola(const Estudio& estudio, const Puestos& puestos, Medida objetivo) {
    const auto valor = [&](std::size_t puesto) { return estudio.solas[puesto][objetivo].value_or(SIN_VALOR); };
    // `max_element` gives the first of equal values. `puestos` must hold at least one place, as
    // the result is dereferenced.
    return *std::ranges::max_element(puestos, {}, valor);
}

Cartera elegir(const Estudio& estudio, const Criterios& criterios, const Puestos& obligatorias,
               const Respiro& respiro) {
    const Mezclador mezclador(estudio.tabla.columnas, criterios.ponderacion);
    Puestos iniciales = obligatorias;
    if (iniciales.empty()) {
        iniciales.push_back(mejor_sola(estudio, primeros_puestos(estudio.solas.size()), criterios.objetivo));
    }
    Cartera cartera;
    dar_paso(cartera, iniciales, mezclador);
    // Five mandatory strategies with `max_n` at 3 all stay, and no search takes place.
    while (cartera.elegidas.size() < criterios.max_n) {
        respiro();
        const auto candidata = mejor_candidata(cartera, estudio, criterios, mezclador);
        if (!candidata) break;
        dar_paso(cartera, Puestos{*candidata}, mezclador);
    }
    return cartera;
}

}  // namespace vardelo::cartera::nucleo
