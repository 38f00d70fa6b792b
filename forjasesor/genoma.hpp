// A genome's signal and filters as MQL5, and whether there is code for all of them.
#pragma once

#include "comun/nucleo/tablas.hpp"
#include "comun/python/enlace.hpp"
#include "comun/python/errores.hpp"
#include "forjasesor/nucleo/filtros.hpp"

namespace vardelo::forjasesor {

/// The same as a dictionary would take it: an error when it cannot be hashed.
std::string a_clave(py::handle valor);

/// `tabla[clave]`.
template <class Tabla>
const auto& fila_de(const Tabla& tabla, py::handle clave) {
    const auto* fila = buscar_fila(tabla, a_clave(clave));
    if (fila == nullptr) fallar(PyExc_KeyError, clave);
    return *fila;
}

/// A signal and a filter bound for a file: every number in them is finite, and every whole number
/// one that MQL5's `int` holds. Nothing for an unknown family or type.
std::optional<std::string> senal_para_archivo(py::handle fam, py::handle p);
std::optional<nucleo::FiltroColocado> filtro_para_archivo(py::handle z, py::handle j);

std::string f(py::handle x);
std::string entero(py::handle x);
std::optional<std::string> senal(py::handle fam, py::handle p);
py::object filtro(py::handle z);
py::tuple filtro_completo(py::handle z, py::handle j);

/// Why the strategy cannot be exported; nothing when it can.
std::optional<py::str> impedimento(py::handle x);
py::tuple exportable(py::handle x);

}  // namespace vardelo::forjasesor
