/*
 * Weights a chosen set of columns and mixes them into one series. Each column gets a raw share
 * when the mixer is built; a selection then picks its shares and rescales them to add up to 1, so
 * trying many selections does not measure volatility again.
 */
#include "cartera/nucleo/mezcla.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "cartera/nucleo/dispersion.hpp"
#include "comun/nucleo/estadistica.hpp"

namespace vardelo::cartera::nucleo {
namespace {

double inversa_de_la_volatilidad(std::span<const double> columna) {
    const double desviacion = desviacion_muestral(columna);
    // Zero spread would give an infinite share, and a NaN deviation also fails this comparison;
    // both get 0.
    return desviacion > 0.0 ? 1.0 / desviacion : 0.0;
}

}  // namespace

Puestos primeros_puestos(std::size_t n) {
    Puestos puestos(n);
    std::iota(puestos.begin(), puestos.end(), std::size_t{0});
    return puestos;
}

Mezclador::Mezclador(const Columnas& columnas, Ponderacion ponderacion)
    : columnas_(columnas), cuotas_(columnas.size(), 1.0) {
    if (ponderacion == Ponderacion::volatilidad) {
        std::ranges::transform(columnas, cuotas_.begin(), inversa_de_la_volatilidad);
    }
}

std::vector<double> Mezclador::pesos(const Puestos& puestos) const {
    std::vector<double> partes(puestos.size());
    std::ranges::transform(puestos, partes.begin(), [&](std::size_t puesto) { return cuotas_[puesto]; });
    const double total = suma(partes);
    // Shares of 2 and 6 become 0.25 and 0.75. If all are 0, the selection is weighted equally.
    for (double& parte : partes) parte = total > 0.0 ? parte / total : 1.0 / static_cast<double>(partes.size());
    return partes;
}

std::vector<double> Mezclador::combinar(const Puestos& puestos) const {
    const std::vector<double> partes = pesos(puestos);
    // The first column sets the number of rows, so the others must be at least as long.
    std::vector<double> sumas(columnas_.front().size());
    for (std::size_t i = 0; i < puestos.size(); ++i) {
        const std::vector<double>& columna = columnas_[puestos[i]];
        const double peso = partes[i];
        for (std::size_t fila = 0; fila < sumas.size(); ++fila) {
            const double aporte = columna[fila] * peso;
            // A missing cell adds nothing, and the other weights are not raised to make up for it.
            sumas[fila] += std::isnan(aporte) ? 0.0 : aporte;
        }
    }
    return sumas;
}

}  // namespace vardelo::cartera::nucleo
