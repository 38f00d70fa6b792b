#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::descargar {

/// The background task: one job for each valid id, one after another. A job that fails becomes a
/// line of the status record, and the next one runs.
void tarea(py::handle args);

}  // namespace vardelo::descargar
