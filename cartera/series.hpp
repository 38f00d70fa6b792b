// The daily series of a strategy, and the file that saves running its backtest again.
#pragma once

#include "cartera/nucleo/serie.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo::cartera {

/// The pair of a pandas series and the date on which the strategy's selection period ends.
py::tuple serie(py::handle ident);

/// A pandas series indexed by day, whatever the unit of its index. The result is valid.
nucleo::Serie a_serie(py::handle de_pandas);

}  // namespace vardelo::cartera
