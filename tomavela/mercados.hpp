// Writing market files without taking another origin's, and recording where they came from.
#pragma once

#include "comun/python/enlace.hpp"
#include "tomavela/exportacion.hpp"

namespace vardelo::tomavela {

/// The detail record of a file that was not imported.
py::dict rechazo(const Exportacion& archivo, const char* motivo);

/// Writes the market file of an export, records it in the source registry and gives its detail
/// record. `reloj` is the server's record, which daily candles do without.
py::dict escribir_mercado(const Lectura& archivo, py::handle reloj, const Ruta& registro_de_fuentes);

}  // namespace vardelo::tomavela
