// Building a portfolio, in the caller's process or as a task.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::cartera {

/// The result record; `ok` is false when there are too few series or they share too few days.
py::dict construir(py::handle peticion);

/// `args` names the request file and the result file. Whatever the build raises becomes its result.
void tarea(py::handle args);

}  // namespace vardelo::cartera
