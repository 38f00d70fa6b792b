#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::descargar {

/// Fetches one chart; True when the file then holds rows. Intraday bars are merged. The daily file
/// is rebuilt instead, because each new dividend or split changes every adjusted price before it.
py::object yahoo(py::handle sim, py::handle clase, py::handle v, py::handle aviso);

}  // namespace vardelo::descargar
