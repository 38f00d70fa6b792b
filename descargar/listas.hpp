// Lists of Dukascopy's pieces, kept as JSON beside a market file.
#pragma once

#include "comun/python/enlace.hpp"
#include "descargar/nucleo/trozos.hpp"

namespace vardelo::descargar {

/// The pieces that Dukascopy does not have, and that are not asked for again.
inline constexpr std::string_view VACIOS = ".vacios";

/// The pieces that are stored only in part. The list exists while one of them awaits its answer:
/// once later rows are saved, nothing else would tell it from a complete one.
inline constexpr std::string_view INCOMPLETOS = ".incompletos";

/// A list that is missing or cannot be read is an empty one.
nucleo::Claves leer_lista(const Ruta& ruta, std::string_view sufijo);
std::string bytes_de_lista(const nucleo::Claves& claves);

py::set vacios(py::handle ruta);

}  // namespace vardelo::descargar
