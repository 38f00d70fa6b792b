// Export files: what their header says, and the tables that go with it.
#pragma once

#include "comun/nucleo/archivos.hpp"
#include "comun/python/enlace.hpp"
#include "tomavela/nucleo/tabla.hpp"

namespace vardelo::tomavela {

inline constexpr std::string_view PREFIJO_DE_REFERENCIA = "_ref_";

/// A file of the export script, in one of the timeframes that market files have.
struct Exportacion {
    Ruta ruta;
    py::dict cabecera;
    std::string_view tf;  ///< "1m", "5m", "1h" or "1d"

    /// Nothing for any other file, or one that cannot be read.
    static std::optional<Exportacion> reconocer(py::handle ruta);

    /// Whether it is there only to help find the server's clock.
    bool es_referencia() const;

    /// As exported. A header without a symbol is a `KeyError`; one without a server gives "".
    py::str simbolo() const;
    py::str servidor() const;
};

/// An export with its candles read.
struct Lectura : Exportacion {
    nucleo::Tabla tabla;
};

/// The pairs of a file's first line; None when it cannot be read or is no export file.
py::object cabecera(py::handle ruta);
std::string_view clase_de(py::handle cabecera);
std::optional<int> ancla_ny(py::handle simbolo, py::handle clase);

std::string en_mayusculas(py::handle texto);

py::dict tabla_de_tf();
py::set tabla_de_divisas();
py::object patron_de_indices();

}  // namespace vardelo::tomavela
