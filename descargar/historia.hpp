// Market files: which one a job may write, and their rows as dictionaries for other callers.
#pragma once

#include "comun/nucleo/filas.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo::descargar {

/// A market file and its rows, from the start of a job to its last save.
struct Historia {
    Ruta ruta;
    TablaDeFilas filas{};

    /// Runs each save, or leaves it out.
    std::function<void(const std::function<void()>&)> permitir = [](const auto& guardado) { guardado(); };

    void cargar();
    void guardar();
    void guardar_si_hay_filas();
};

/// The path of a job's market file. A name that would lead out of its folder is an error.
Ruta destino(std::string_view base, std::string_view velas);

/// Runs a job on a market file and gives its result. A file of the MetaTrader import or of the
/// broker, whose prices may be on another scale, is never written, even if it turns up while the
/// job runs: the result is then a text for the user.
py::object trabajar_en(const Ruta& ruta, const std::function<py::object(Historia&)>& trabajo);

/// A map of rows by time, as a table.
TablaDeFilas a_tabla(py::handle filas);

py::dict leer(py::handle ruta);
void guardar(py::handle ruta, py::handle filas);

}  // namespace vardelo::descargar
