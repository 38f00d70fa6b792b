/*
 * Compares the figures of the robustness tests with fixed thresholds, and turns the number of
 * tests passed into one word. The conditions are phrased as what must hold, so a comparison with
 * NaN comes out false and fails the test. Drawdowns are negative percentages: greater means
 * milder.
 */
#include "robustez/nucleo/veredicto.hpp"

#include <algorithm>

#include "robustez/nucleo/distribucion.hpp"

namespace vardelo::robustez::nucleo {
namespace {

constexpr double EFICIENCIA_MINIMA = 0.5;
constexpr double TRAMOS_GANADORES_MINIMOS = 0.6;
constexpr double FACTOR_DE_BENEFICIO_MINIMO = 1.2;
constexpr std::size_t LADO_DEL_BLOQUE = 3;

constexpr double GANADORAS_MINIMAS = 0.8;
constexpr double PARTE_QUE_CONSERVAR = 0.5;  // of the original annual return

constexpr double CAIDA_INACEPTABLE = -40;
constexpr double VECES_LA_CAIDA_REAL = 2.5;

}  // namespace

bool aprueba(const Historial& historial) {
    return historial.anual > 0 && historial.eficiencia >= EFICIENCIA_MINIMA &&
           historial.tramos_ganadores >= TRAMOS_GANADORES_MINIMOS;
}

bool aprueba_por_beneficio(double factor_de_beneficio) {
    return factor_de_beneficio >= FACTOR_DE_BENEFICIO_MINIMO;
}

bool hay_bloque_aprobado(const std::vector<bool>& celdas, std::size_t columnas) {
    const auto aprobado_desde = [&](std::size_t esquina) {
        for (std::size_t i = 0; i < LADO_DEL_BLOQUE * LADO_DEL_BLOQUE; ++i) {
            // With 4 columns, corner 1 and i = 5, the cell is 1 + 1 × 4 + 2 = 7: one row down, two
            // columns right.
            const std::size_t celda = esquina + i / LADO_DEL_BLOQUE * columnas + i % LADO_DEL_BLOQUE;
            // Running out of rows fails the block, also when the last row is incomplete.
            if (celda >= celdas.size() || !celdas[celda]) return false;
        }
        return true;
    };
    for (std::size_t esquina = 0; esquina < celdas.size(); ++esquina) {
        // The block must fit in the row, or it would wrap into the next: 4 columns allow corners
        // in columns 0 and 1. Adding, not subtracting, keeps the unsigned test right with fewer
        // than 3 columns. `columnas` must not be 0 when there are cells.
        if (esquina % columnas + LADO_DEL_BLOQUE <= columnas && aprobado_desde(esquina)) return true;
    }
    return false;
}

Reparto reparto_de(std::vector<double> anuales) {
    // All zeros, which avoids dividing by zero and fails the test below.
    if (anuales.empty()) return {};
    const auto ganadoras = std::ranges::count_if(anuales, [](double anual) { return anual > 0; });
    return {
        .ganadoras = static_cast<double>(ganadoras) / static_cast<double>(anuales.size()),
        .mediana = mediana(anuales),
        .p5 = percentil(anuales, PEOR_CASO),
    };
}

bool aprueba(const Reparto& reparto, double original) {
    return reparto.ganadoras >= GANADORAS_MINIMAS && reparto.mediana >= PARTE_QUE_CONSERVAR * original &&
           reparto.p5 > 0;
}

bool aprueba(const Estudios& estudios, std::optional<double> original) {
    const double anual_minimo = PARTE_QUE_CONSERVAR * original.value_or(estudios.anual_real);
    // A real drawdown of -10 sets the limit at -25; one of -20 would set it at -50, so -40 holds.
    // The order of the arguments matters: a NaN in the first is what `std::max` returns, and the
    // test fails.
    return estudios.caida_barajando > std::max(VECES_LA_CAIDA_REAL * estudios.caida_real, CAIDA_INACEPTABLE) &&
           estudios.anual_saltando >= anual_minimo && estudios.anual_deslizando >= anual_minimo &&
           estudios.caida_remuestreando > CAIDA_INACEPTABLE && estudios.anual_remuestreando > 0;
}

// Of 5 tests, 5 passed give the best word, 4 the doubtful one, and 3 or fewer the worst.
std::string_view veredicto(std::size_t aprobadas, std::size_t pruebas, bool rapido) {
    if (aprobadas == pruebas) return rapido ? "ORIENTATIVA" : "ROBUSTA";
    return aprobadas + 1 == pruebas ? "DUDOSA" : "FRÁGIL";
}

}  // namespace vardelo::robustez::nucleo
