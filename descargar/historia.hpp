// Market files: which one a job may write, and their rows as dictionaries for other callers.
#pragma once

#include "comun/nucleo/filas.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo::descargar {

/// A market file and its rows, from the start of a job to its last save.
struct Historia {
    Ruta ruta;
    TablaDeFilas filas{};

    void cargar();
    void guardar();
    void guardar_si_hay_filas();
};

/// The path of a job's market file. A name that would lead out of its folder is an error.
Ruta destino(std::string_view base, std::string_view velas);

/// What to tell the user when the file is the MetaTrader import's or the broker's, whose prices
/// may be on another scale. Otherwise nothing: the job may write it, and a registry entry left over
/// from a deleted file has been dropped.
std::optional<py::str> reclamar(const Ruta& ruta);

/// A map of rows by time, as a table.
TablaDeFilas a_tabla(py::handle filas);

py::dict leer(py::handle ruta);
void guardar(py::handle ruta, py::handle filas);

}  // namespace vardelo::descargar
