// Pearson's coefficient of every pair of columns.
#pragma once

#include <functional>

#include "cartera/nucleo/tabla.hpp"

namespace vardelo::cartera::nucleo {

/// Called now and then during long work; it may throw to give up.
using Respiro = std::function<void()>;

/// Signed and rounded to 3 decimals. A coefficient that is not defined is 0, even on the diagonal.
Columnas correlaciones(const Columnas& columnas, const Respiro& respiro);

}  // namespace vardelo::cartera::nucleo
