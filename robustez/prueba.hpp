// The whole robustness test of one strategy.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::robustez {

/// Runs every stage on the data before the reserve, prints the report, stores the summary through
/// the engine and gives the stages' results. `ValueError` when the strategy has nothing to test.
py::dict probar(py::handle ident, py::handle carpeta, py::handle rapido);

/// The task "robustez <ID> [rapido]".
void tarea(py::handle args);

}  // namespace vardelo::robustez
