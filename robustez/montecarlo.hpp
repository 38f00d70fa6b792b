// Simulations on the list of trades of one backtest. They run without the GIL.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::robustez {

inline constexpr int SIMULACIONES = 8000;
inline constexpr double COSTE = 0.0005;

/// The maximum drawdown of a sequence of returns, in percent.
double caida(py::handle rendimientos);

py::dict montecarlo_operaciones(py::handle operaciones, py::handle anos, py::handle n, py::handle coste,
                                py::handle base);

/// The data of the interface's chart. It has a generator of its own, seeded alike at every call.
py::dict montecarlo_visual(py::handle ident, py::handle n, py::handle lineas, py::handle puntos);

}  // namespace vardelo::robustez
