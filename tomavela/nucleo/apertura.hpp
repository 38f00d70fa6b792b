// Finding a server's clock from the week openings of an hourly series: the right clock puts nearly
// all of them on Sunday, at the New York hour at which that market opens.
#pragma once

#include <cstdint>
#include <optional>

#include "tomavela/nucleo/reloj.hpp"

namespace vardelo::tomavela::nucleo {

struct RelojPorApertura {
    Reloj reloj;
    double aciertos = 0.0;  ///< the share of openings that it puts at that hour, from 0 to 1
};

/// The best clock, however poor; a tie goes to the one tried first. Nothing with too few weeks.
std::optional<RelojPorApertura> detectar_por_apertura(Tiempos del_servidor, std::int64_t hora, const Zonas& zonas);

}  // namespace vardelo::tomavela::nucleo
