// From export files to market files.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::tomavela {

/// Reads the files, settles and saves their servers' clocks, then writes one market file for each.
/// Gives (whether any was written, a message, a record for each file).
py::tuple importar(py::handle rutas_csv, py::handle manual);

/// The JSON value of a file, or `defecto` after any ordinary error.
py::object leer(py::handle ruta, py::handle defecto);
void guardar(py::handle ruta, py::handle valor);

}  // namespace vardelo::tomavela
