/*
 * Divides a period into walk-forward segments. The constructor solves for the segment length once,
 * and `tramo` places a segment from it in floating point, then returns to whole instants through
 * `instante`.
 */
#include "robustez/nucleo/tramos.hpp"

#include <algorithm>
#include <stdexcept>

#include "comun/nucleo/numeros.hpp"

namespace vardelo::robustez::nucleo {
namespace {

constexpr std::int64_t MIN_OPS_POR_TRAMO = 5;

}  // namespace

Particion::Particion(Periodo periodo, std::int64_t tramos, double fuera, bool anclada)
    : periodo_(periodo), tramos_(static_cast<double>(tramos)), anclada_(anclada) {
    if (tramos < 1) throw std::invalid_argument("Hace falta al menos un tramo.");
    // Written as a negation so that NaN is refused too.
    if (!(fuera >= 0 && fuera <= 1)) throw std::invalid_argument("La parte «fuera» debe estar entre 0 y 1.");
    if (periodo.hasta < periodo.desde) throw std::invalid_argument("El periodo acaba antes de empezar.");
    // Unsigned, because the distance between two signed instants may not fit a signed one.
    const std::uint64_t total = static_cast<std::uint64_t>(periodo.hasta) - static_cast<std::uint64_t>(periodo.desde);
    // 5 segments with 0.25 outside divide by 0.75 + 1.25 = 2. A period of 100 gives segments of
    // 50, split 37.5 and 12.5, and the last ends at 37.5 + 5 × 12.5 = 100.
    const double largo = static_cast<double>(total) / ((1 - fuera) + tramos_ * fuera);
    largo_fuera_ = fuera * largo;
    largo_dentro_ = largo - largo_fuera_;
}

/// A double holds today's instants only to 256 ns, enough to stray into the reserve.
std::int64_t Particion::instante(double aproximado) const {
    return std::clamp(truncar(aproximado).value_or(periodo_.hasta), periodo_.desde, periodo_.hasta);
}

Tramo Particion::tramo(std::int64_t k) const {
    const auto origen = static_cast<double>(periodo_.desde);
    const double avance = static_cast<double>(k) * largo_fuera_;
    const double inicio = anclada_ ? origen : origen + avance;
    const double corte = origen + largo_dentro_ + avance;
    const double anos_dentro = (corte - inicio) / periodo_.ano;
    // 1.5 years in sample out of 4 ask for 11 trades (11.25 truncated); half a year gives 3,
    // raised to `MIN_OPS_POR_TRAMO`.
    const auto en_proporcion = truncar(MIN_OPS * anos_dentro / std::max(periodo_.anos, 1e-9));
    return {
        .inicio = anclada_ ? periodo_.desde : instante(inicio),
        .corte = instante(corte),
        .fin = instante(corte + largo_fuera_),
        .min_ops = std::max(MIN_OPS_POR_TRAMO, en_proporcion.value_or(0)),
    };
}

double Particion::anos_fuera() const {
    return tramos_ * largo_fuera_ / periodo_.ano;
}

}  // namespace vardelo::robustez::nucleo
