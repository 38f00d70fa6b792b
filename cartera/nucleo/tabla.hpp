// Series side by side on the days that they share.
#pragma once

#include "cartera/nucleo/serie.hpp"

namespace vardelo::cartera::nucleo {

/// One column a strategy, all of one length.
using Columnas = std::vector<std::vector<double>>;

struct Tabla {
    std::vector<std::int64_t> dias;
    Columnas columnas;
};

/// From the latest first day to the earliest last day of one or more series. When they do not
/// overlap, it ends before it starts.
Periodo periodo_comun(std::span<const Serie> series);

/// A row for each day of their common period, which must not be empty, that any series holds.
/// A cell without a value is 0.
Tabla alinear(std::span<const Serie> series);

/// The compound return of each column in every calendar week, Monday to Sunday.
Columnas por_semanas(const Tabla& tabla);

}  // namespace vardelo::cartera::nucleo
