// Registries: JSON objects that outlive every run, and that several processes add to. The source
// registry says which origin wrote each market file; the server registry keeps trade-server clocks.
#pragma once

#include "comun/nucleo/archivos.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo {

/// The source registry in the user's folder, as that folder stands now.
Ruta ruta_de_fuentes();

/// A missing registry is an empty one. One that cannot be read, or is not an object, is an error:
/// taking it for empty would end in replacing it.
py::dict leer_registro(const Ruta& ruta);

/// Writes any JSON value in the registries' layout, through a temporary file.
void guardar_registro(const Ruta& ruta, py::handle valor);

/// Reads the registry again, lets `cambiar` edit it and replaces it, all under the lock that
/// `tareas.candado` takes on its path. No writer loses another's entries.
void actualizar_registro(const Ruta& ruta, const std::function<void(py::dict&)>& cambiar);

/// Writes the registry as it is, so that it exists even after a run that adds nothing.
void asegurar_registro(const Ruta& ruta);

}  // namespace vardelo
