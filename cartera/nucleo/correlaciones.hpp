// Pearson's coefficient of every pair of columns.
#pragma once

#include "cartera/nucleo/tabla.hpp"
#include "comun/nucleo/respiro.hpp"

namespace vardelo::cartera::nucleo {

/// Signed and rounded to 3 decimals. A coefficient that is not defined is 0, even on the diagonal.
Columnas correlaciones(const Columnas& columnas, const Respiro& respiro);

}  // namespace vardelo::cartera::nucleo
