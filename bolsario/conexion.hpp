// Finding TWS or IB Gateway and connecting to it, read-only. The client library is imported at
// each use, so the rest of the application works without it.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::bolsario {

struct Conexion {
    py::object ib;
    py::object puerto;
};

/// A connected `ib_async.IB`, on a fresh event loop that stays the thread's current one.
py::object abrir_cliente(py::handle puerto);

/// Connects to `puerto` or, without one, to the first of the usual ports that answers.
/// The caller must disconnect the client.
Conexion conectar(py::handle puerto);

/// The answer of `consulta`, on a connection of its own that is closed whatever happens.
py::dict consultar(py::handle puerto, const std::function<py::dict(const Conexion&)>& consulta);

py::dict probar(py::handle puerto);

}  // namespace vardelo::bolsario
