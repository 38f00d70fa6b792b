// Fetching a list of Dukascopy's pieces into a market file: in parallel, saving on the way, and in
// up to three rounds, each with fewer threads so that a struggling server gets fewer requests.
#pragma once

#include "comun/python/enlace.hpp"
#include "descargar/historia.hpp"
#include "descargar/nucleo/trozos.hpp"

namespace vardelo::descargar {

inline constexpr int HILOS_DUKA = 4;

/// How many pieces got no answer. An error passes on once what had been merged is saved.
std::size_t bajar_trozos(Historia& historia, std::vector<nucleo::Trozo> trozos, py::handle aviso, py::handle texto);

/// The same over a dictionary of rows, which gets the new ones too.
std::size_t duka_lote(py::handle ruta, py::handle filas, py::handle trozos, py::handle aviso, py::handle texto);

}  // namespace vardelo::descargar
