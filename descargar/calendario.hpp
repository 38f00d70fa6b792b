#pragma once

#include <cstdint>

#include "comun/python/enlace.hpp"

namespace vardelo::descargar {

/// Today's day number by the computer's own calendar, not UTC's.
std::int64_t hoy();

/// An iterator over the (year, month) pairs from `ini` to `fin`, both included.
py::object meses(py::object ini, py::object fin);

}  // namespace vardelo::descargar
