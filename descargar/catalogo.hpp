// The catalogue as the interface sees it.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::descargar {

/// The module's `CATALOGO` and `VELAS`.
py::dict tabla_de_mercados();
py::dict tabla_de_velas();

bool id_valido(py::handle i);

/// One record for each market and timeframe on offer, saying whether its file is there.
py::list catalogo();

}  // namespace vardelo::descargar
