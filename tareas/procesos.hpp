// Starting and stopping tasks. A task is the application started again with "--tarea".
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::tareas {

/// The command line of the child.
py::list orden(py::handle nombre, py::handle args);

/// Starts the child, records it and returns its `subprocess.Popen`.
py::object lanzar(py::handle clave, py::handle nombre, py::handle args, py::handle log, py::handle esperar,
                  py::handle salida);

/// Whether there was a live task to stop. It does not wait for the task to end.
bool parar(py::handle clave);
void parar_todas();

}  // namespace vardelo::tareas
