// Writing a strategy as Expert Advisors: one file for each of its markets.
#pragma once

#include "comun/nucleo/archivos.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo::forjasesor {

/// The folder of the template and the library: beside the module if it is there, else beside the
/// host's web resources.
Ruta carpeta_de_recursos(const py::module_& m);

/// One file. Nothing is created until its whole text is ready.
py::dict exportar_uno(py::handle x, py::handle fraccion, py::handle sufijo, py::handle cartera);

py::dict exportar(py::handle x);

}  // namespace vardelo::forjasesor
