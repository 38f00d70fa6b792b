// Where the host application keeps things, and how it tells the time.
#pragma once

#include "comun/nucleo/archivos.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo {

/// A folder of the host's registry `rutas` ("USUARIO", "TAREAS"...), as it stands now.
Ruta carpeta(const char* nombre);

/// The absolute path of the folder that holds a module's own file.
Ruta carpeta_del_modulo(const py::module_& m);

/// The market file of that base name, in the folder of its timeframe.
Ruta ruta_de_mercado(std::string_view base, std::string_view velas);

/// The UTC date of one of the engine's instants: "2024-01-02".
std::string fecha_del_instante(py::handle nanosegundos);

}  // namespace vardelo
