// The host's strategy engine, through the module's own binding as it stands at each use.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::cartera {

/// `generador`.
inline py::object motor() {
    return modulo("cartera").attr("G");
}

}  // namespace vardelo::cartera
