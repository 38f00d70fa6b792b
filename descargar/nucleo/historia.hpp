// Reading a market file.
#pragma once

#include <functional>

#include "comun/nucleo/csv.hpp"
#include "comun/nucleo/filas.hpp"

namespace vardelo::descargar::nucleo {

/// Walks the rows of a market file in the file's order; a missing file has none. A row that does
/// not begin with a time throws, naming the file and the row.
void recorrer_historia(const Ruta& ruta,
                       const std::function<void(std::int64_t tiempo, const LectorCsv& fila)>& visitar);

/// The same rows, each as the text that it is in the file.
TablaDeFilas leer_historia(const Ruta& ruta);

}  // namespace vardelo::descargar::nucleo
