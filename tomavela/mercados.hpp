// Writing market files without taking another origin's, and recording where they came from.
#pragma once

#include "comun/python/enlace.hpp"
#include "tomavela/exportacion.hpp"

namespace vardelo::tomavela {

/// The detail record of a file that was not imported.
py::dict rechazo(const Exportacion& archivo, const char* motivo);

/// The market files of one import.
class Mercados {
public:
    explicit Mercados(Ruta registro_de_fuentes);

    /// Writes the market file of an export and gives its detail record. `reloj` is the server's
    /// record, which daily candles do without.
    py::dict escribir(const Lectura& archivo, py::handle reloj);

    /// Adds the entries of the files written so far to the source registry.
    void registrar() const;

private:
    bool es_de_otro(const std::string& base, const Exportacion& archivo) const;

    Ruta registro_;
    py::dict anteriores_;
    py::dict nuevas_;
};

}  // namespace vardelo::tomavela
