// The engine's archives of strategies: one JSON record a line, appended to by other processes.
#pragma once

#include "comun/nucleo/archivos.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo {

inline constexpr const char* ARCHIVO_DE_PROBADAS = "archivo_probadas.jsonl";
inline constexpr const char* ARCHIVO_DE_SUSPENDIDAS = "archivo_suspendidas.jsonl";

/// Hands each record of an archive to `visitar`, in order and one line at a time. A missing file
/// has none. Lines that are blank, cut short or without a usable `id` are skipped.
void recorrer_archivadas(const Ruta& ruta, const std::function<void(py::handle id, py::handle registro)>& visitar);

}  // namespace vardelo
