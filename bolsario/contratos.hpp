// Contracts: offering those that match a text, and having the broker complete the one picked.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::bolsario {

py::dict buscar(py::handle texto, py::handle puerto);

/// The contract of a search result, ready for history requests; `ValueError` when the broker
/// does not know it.
py::object resolver_contrato(py::handle ib, py::handle item);

}  // namespace vardelo::bolsario
