// What is inside one of Dukascopy's pieces, once decompressed.
#pragma once

#include <vector>

#include "comun/nucleo/filas.hpp"

namespace vardelo::descargar::nucleo {

/// Prices are the feed's own integers, unscaled: 108543 for 1.08543.
struct VelaDeDukascopy {
    std::int64_t tiempo;
    std::int32_t apertura, maximo, minimo, cierre;
    double volumen;
};

/// The candles of a piece that starts at `inicio`. Those without volume are the feed's filling for
/// closed hours, and are dropped.
std::vector<VelaDeDukascopy> velas_de_dukascopy(std::string_view registros, std::int64_t inicio);

void fundir(TablaDeFilas& filas, std::span<const VelaDeDukascopy> velas);

}  // namespace vardelo::descargar::nucleo
