/*
 * Aligns series on common rows and folds those rows into weeks. `alinear` first settles the days,
 * the union of those held within the common period, and then fills one column per series against
 * them, so a row is the same day in every column. Both steps need series that are not empty and
 * whose days ascend.
 */
#include "cartera/nucleo/tabla.hpp"

#include <algorithm>
#include <cmath>

#include "comun/nucleo/fechas.hpp"

namespace vardelo::cartera::nucleo {
namespace {

constexpr std::int64_t DIAS_POR_SEMANA = 7;

std::vector<std::int64_t> dias_con_fila(std::span<const Serie> series) {
    const auto [desde, hasta] = periodo_comun(series);
    // One mark per calendar day, at its distance from `desde`: in a period from 100 to 104, day
    // 102 marks place 2. Reading the marks in order gives sorted days without duplicates.
    std::vector<char> con_fila(hasta - desde + 1);
    for (const Serie& serie : series) {
        for (const std::int64_t dia : serie.dias) {
            if (dia >= desde && dia <= hasta) con_fila[dia - desde] = 1;
        }
    }
    std::vector<std::int64_t> dias;
    for (std::int64_t dia = desde; dia <= hasta; ++dia) {
        if (con_fila[dia - desde] != 0) dias.push_back(dia);
    }
    return dias;
}

/// The series reaches the last of `dias`, so the walk cannot run off its end.
std::vector<double> columna_de(const Serie& serie, std::span<const std::int64_t> dias) {
    std::vector<double> columna(dias.size());
    // Never goes back, since both lists ascend; one pass over the series serves all rows.
    std::size_t i = 0;
    for (std::size_t fila = 0; fila < dias.size(); ++fila) {
        while (serie.dias[i] < dias[fila]) ++i;
        // A missing day or a NaN leaves the 0 that the column was created with.
        if (serie.dias[i] == dias[fila] && !std::isnan(serie.rendimientos[i])) columna[fila] = serie.rendimientos[i];
    }
    return columna;
}

}  // namespace

Periodo periodo_comun(std::span<const Serie> series) {
    Periodo comun{series.front().dias.front(), series.front().dias.back()};
    for (const Serie& serie : series) {
        comun = {std::max(comun.desde, serie.dias.front()), std::min(comun.hasta, serie.dias.back())};
    }
    return comun;
}

Tabla alinear(std::span<const Serie> series) {
    Tabla tabla{dias_con_fila(series), {}};
    for (const Serie& serie : series) tabla.columnas.push_back(columna_de(serie, tabla.dias));
    return tabla;
}

Columnas por_semanas(const Tabla& tabla) {
    const auto& dias = tabla.dias;
    // Weekdays count from Monday as 0. If the first row is a Wednesday, its Monday lies 2 days
    // earlier, and the Monday after that is 7 / 7 = week 1.
    const std::int64_t primer_lunes = dias.front() - static_cast<std::int64_t>(dia_de_la_semana(dias.front()));
    const auto semana_de = [&](std::int64_t dia) { return (dia - primer_lunes) / DIAS_POR_SEMANA; };

    Columnas semanales;
    for (const auto& columna : tabla.columnas) {
        // Growth factors start at 1, so a week without rows ends at 0. Returns of 2 % and -1 %
        // give 1.02 × 0.99 - 1 = 0.0098.
        auto& semanas = semanales.emplace_back(semana_de(dias.back()) + 1, 1.0);
        for (std::size_t fila = 0; fila < dias.size(); ++fila) semanas[semana_de(dias[fila])] *= 1.0 + columna[fila];
        for (double& semana : semanas) semana -= 1.0;
    }
    return semanales;
}

}  // namespace vardelo::cartera::nucleo
