// The background task: one order a process.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::bolsario {

/// "probar <puerto>" and "buscar <puerto> <texto>" leave their answer, or the text of their error,
/// in the result file. "descargar <json>" reports through the download status and lets errors out.
void tarea(py::handle args);

}  // namespace vardelo::bolsario
