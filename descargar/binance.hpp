#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::descargar {

/// Reads a pair's monthly archives in order, fetching a few ahead. It stops with False at a month
/// that gets no answer: the next run resumes from the newest stored month, so a gap would stay.
py::object binance(py::handle sim, py::handle v, py::handle anos, py::handle aviso);

}  // namespace vardelo::descargar
