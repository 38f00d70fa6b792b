// Server records: the clock of each trade server and how it came to be known. A record goes from
// none to "apertura" to "referencia", or to one given by hand, and never back.
#pragma once

#include "comun/python/enlace.hpp"
#include "tomavela/exportacion.hpp"

namespace vardelo::tomavela {

/// The records of the clocks that the user gives, by server. A clock that could not be used is a
/// `ValueError` here, before it is remembered.
py::dict registros_a_mano(py::handle manual);

/// Tries to find the clock of every server of these files that is not settled for good.
void averiguar_relojes(py::dict& conocidos, std::span<const Lectura> archivos);

/// A server record in one line, for people.
py::str describir(py::handle registro);

}  // namespace vardelo::tomavela
