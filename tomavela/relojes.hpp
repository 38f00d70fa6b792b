// Trade-server clocks as the interpreter sees them: an offset and a rule word.
#pragma once

#include <cstdint>

#include "comun/python/arreglos.hpp"
#include "comun/python/enlace.hpp"
#include "tomavela/nucleo/reloj.hpp"

namespace vardelo::tomavela {

/// Read from the IANA database at the first use, and kept. The call needs the GIL; the tables do not.
const nucleo::Zonas& zonas();

/// Nothing for any value but the three rule words.
std::optional<nucleo::Regla> regla_de(py::handle palabra);

/// A word that names no rule is taken for "eeuu".
nucleo::Regla regla_o_eeuu(py::handle palabra);

Arreglo<std::int64_t> verano(py::handle utc, py::handle regla);
Arreglo<std::int64_t> a_utc(py::handle t_srv, py::handle w, py::handle regla, py::handle diario);

}  // namespace vardelo::tomavela
