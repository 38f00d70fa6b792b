// Measuring and mixing returns that come as NumPy or pandas objects.
#pragma once

#include "cartera/nucleo/medidas.hpp"
#include "cartera/nucleo/mezcla.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo::cartera {

/// Only "volatilidad" means anything but equal weights.
nucleo::Ponderacion a_ponderacion(py::handle modo);

py::dict registro_de(const nucleo::Medidas& medidas);

py::dict medidas(py::handle rendimientos);
py::object pesos_de(py::handle tabla, py::handle modo);

/// The pair of the portfolio's daily returns and its weights.
py::tuple combinar(py::handle tabla, py::handle modo);

/// The measure that `objetivo` names in a record of measures, as it ranks.
double valor(py::handle registro, py::handle objetivo);

}  // namespace vardelo::cartera
