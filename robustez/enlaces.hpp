// What the module binds when it loads, as it stands at each use: the application may replace it.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::robustez {

/// The host's backtest engine, `generador`.
inline py::object motor() {
    return modulo("robustez").attr("G");
}

/// `generador.L`: the length of a year, the measures of a list of returns, and data objects.
inline py::object laboratorio() {
    return modulo("robustez").attr("L");
}

/// The NumPy generator that all the stages of a run draw from, one after another.
inline py::object rng() {
    return modulo("robustez").attr("rng");
}

}  // namespace vardelo::robustez
