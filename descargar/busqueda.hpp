// The interface's search box: the catalogue, Binance's pairs and Yahoo's search, in that order.
#pragma once

#include "comun/python/enlace.hpp"
#include "descargar/nucleo/busqueda.hpp"

namespace vardelo::descargar {

py::dict diccionario_de(std::span<const nucleo::Equivalencia> tabla);

/// Binance's pairs, sorted, from a cache that lasts a day. Threads share one refresh.
py::object binance_pares();

/// A source that fails only leaves its own results out.
py::list buscar(py::handle q, py::handle hay);

}  // namespace vardelo::descargar
