// The host's backtest engine, through the module's own bindings as they stand at each use.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::robustez {

/// `generador`.
inline py::object motor() {
    return modulo("robustez").attr("G");
}

/// `generador.L`: the length of a year, the measures of a list of returns, and data objects.
inline py::object laboratorio() {
    return modulo("robustez").attr("L");
}

}  // namespace vardelo::robustez
