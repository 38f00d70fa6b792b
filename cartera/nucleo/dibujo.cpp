/*
 * Thins a capital curve for drawing, choosing the rows from their number alone, so curves of equal
 * length are drawn at the same rows.
 */
#include "cartera/nucleo/dibujo.hpp"

#include <algorithm>

#include "cartera/nucleo/medidas.hpp"
#include "comun/nucleo/numeros.hpp"

namespace vardelo::cartera::nucleo {
namespace {

constexpr std::size_t PUNTOS = 200;
constexpr int DECIMALES = 2;

}  // namespace

std::vector<std::size_t> filas_dibujadas(std::size_t filas) {
    // 1000 rows give a step of 5, ending at row 995. Under 200 the division gives 0, and the
    // minimum of 1 keeps the loop advancing.
    const std::size_t paso = std::max<std::size_t>(filas / PUNTOS, 1);
    std::vector<std::size_t> dibujadas;
    for (std::size_t fila = 0; fila < filas; fila += paso) dibujadas.push_back(fila);
    return dibujadas;
}

std::vector<double> curva_dibujada(std::span<const double> rendimientos) {
    const std::vector<double> capital = curva_de_capital(rendimientos);
    std::vector<double> puntos;
    for (const std::size_t fila : filas_dibujadas(capital.size())) {
        puntos.push_back(redondear_como_numpy((capital[fila] - 1.0) * 100.0, DECIMALES));
    }
    return puntos;
}

}  // namespace vardelo::cartera::nucleo
