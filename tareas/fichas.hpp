// Task records: one small JSON file for each running task, judged by its process id alone.
#pragma once

#include "comun/nucleo/archivos.hpp"
#include "comun/nucleo/sistema.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo::tareas {

inline constexpr std::string_view EXTENSION_DE_FICHA = ".json";

/// The file that a task key names inside one of the host's folders.
Ruta archivo_de_tarea(const char* nombre_de_carpeta, py::handle clave, std::string_view extension);

/// The arguments of a task in their text forms.
py::list palabras(py::handle args);

void apuntar(py::handle clave, py::handle pid, py::handle nombre, py::handle args);

/// Nothing for a value that cannot be a process id.
std::optional<sistema::Pid> a_pid(py::handle valor);

py::str ficha(py::handle clave);
void registrar_propia(py::handle clave, py::handle nombre, py::handle args);
bool pid_vivo(py::handle pid);

/// The record of a live task, or None. The record of a task that has ended is deleted.
py::object info(py::handle clave);
bool viva(py::handle clave);

}  // namespace vardelo::tareas
