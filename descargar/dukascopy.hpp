// The two Dukascopy jobs. Each gives True, or a text for the user that says why it is not complete.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::descargar {

py::object duka_horas(py::handle sim, py::handle clase, py::handle aviso);
py::object duka_minutos(py::handle sim, py::handle clase, py::handle anos, py::handle aviso);

}  // namespace vardelo::descargar
