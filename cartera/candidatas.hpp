// The strategies that may go into a portfolio.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::cartera {

/// Those of the bank and of the archive of tested strategies that passed the exam, by id.
py::list candidatas();

}  // namespace vardelo::cartera
