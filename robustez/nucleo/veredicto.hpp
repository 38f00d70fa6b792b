// What each test must show to pass, and the verdict on them all. Figures come unrounded, and a
// figure that is not a number passes nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "robustez/nucleo/estudios.hpp"

namespace vardelo::robustez::nucleo {

/// The out-of-sample record of a walk-forward.
struct Historial {
    double anual;
    double eficiencia;  ///< `anual` over the mean annual return in sample
    double tramos_ganadores;
};

/// A walk-forward must pass both.
bool aprueba(const Historial& historial);
bool aprueba_por_beneficio(double factor_de_beneficio);

/// Whether some 3 × 3 block of neighbouring cells passes whole. The cells come row after row.
bool hay_bloque_aprobado(const std::vector<bool>& celdas, std::size_t columnas);

/// The annual returns of many backtests of nearly the same strategy.
struct Reparto {
    double ganadoras;  ///< from 0 to 1
    double mediana;
    double p5;
};

/// No backtests count as one that gained nothing.
Reparto reparto_de(std::vector<double> anuales);

/// `original` is the annual return of the strategy itself.
bool aprueba(const Reparto& reparto, double original);

/// Without an `original`, the annual return of the real trades takes its place.
bool aprueba(const Estudios& estudios, std::optional<double> original);

/// A quick run skips a test, so the best it can say is "ORIENTATIVA".
std::string_view veredicto(std::size_t aprobadas, std::size_t pruebas, bool rapido);

}  // namespace vardelo::robustez::nucleo
