// The MetaTrader 5 terminals of this computer, each known by its "MQL5" folder: finding them,
// giving them the export script and listing what it has left there.
#pragma once

#include "comun/nucleo/archivos.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo::tomavela {

/// The paths under `carpeta` that match the wildcards of `patron`, in the order of the listing.
/// The folder's own name is taken literally.
py::list buscar(const Ruta& carpeta, std::string_view patron);

/// "mql5" beside the application's web resources if it is there, else beside the module.
Ruta carpeta_del_script(const py::module_& m);

py::list instalaciones();
py::list instalar_script();
py::list exportados();

}  // namespace vardelo::tomavela
