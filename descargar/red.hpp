// The one way to the public services: a GET over verified TLS, with attempts and growing waits.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::descargar {

/// A client context that trusts certifi's roots or, without them, the platform's.
py::object contexto_ssl();

/// The body; empty bytes for a 404; None when every attempt failed.
py::object bajar(py::handle url, py::handle intentos, py::handle espera, py::handle tiempo);

/// Calls `descargar.bajar` as it stands now, which the application may have replaced.
template <class... Opciones>
py::object pedir(py::handle url, Opciones&&... opciones) {
    return modulo("descargar").attr("bajar")(url, std::forward<Opciones>(opciones)...);
}

}  // namespace vardelo::descargar
