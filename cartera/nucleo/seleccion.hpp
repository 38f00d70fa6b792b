// The greedy search: add, one at a time, the strategy that raises the objective most among those
// weakly correlated with all that are already in. It compares measures and correlations rounded,
// as the user sees them, and a tie goes to the earlier column.
#pragma once

#include "cartera/nucleo/correlaciones.hpp"
#include "cartera/nucleo/medidas.hpp"
#include "cartera/nucleo/mezcla.hpp"

namespace vardelo::cartera::nucleo {

/// What is known of the strategies on their common period before any is chosen.
struct Estudio {
    Tabla tabla;
    Columnas corr_diaria;
    Columnas corr_semanal;
    std::vector<Medidas> solas;
};

struct Criterios {
    Medida objetivo;
    std::size_t max_n;
    double max_corr;  ///< the largest weekly correlation that still lets a newcomer in
    Ponderacion ponderacion;
};

struct Paso {
    Puestos entran;
    Medidas medidas;  ///< of the whole portfolio after this step
};

struct Cartera {
    Puestos elegidas;  ///< in order of entry
    std::vector<Paso> pasos;
    std::vector<double> pesos;
    std::vector<double> rendimientos;
};

Estudio estudiar(std::span<const Serie> series, const Respiro& respiro);

/// The first of `puestos` that does best on its own.
std::size_t mejor_sola(const Estudio& estudio, const Puestos& puestos, Medida objetivo);

/// Starts from `obligatorias`, which face no test and no limit, or else from the best single strategy.
Cartera elegir(const Estudio& estudio, const Criterios& criterios, const Puestos& obligatorias, const Respiro& respiro);

}  // namespace vardelo::cartera::nucleo
