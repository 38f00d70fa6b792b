#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo {

/// A row of values as the interpreter's `csv` writer spells it, without the line end.
std::string linea_csv(py::handle fila);

}  // namespace vardelo
