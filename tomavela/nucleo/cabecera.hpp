// What can be told of an export file without parsing its candles. Its first line reads
//   #VD1 tf=H1 simbolo=EURUSD servidor=Demo descripcion=Euro vs US Dollar ruta=Forex\EURUSD
// the second names the columns, and each of the others is a candle.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comun/nucleo/archivos.hpp"

namespace vardelo::tomavela::nucleo {

/// Keys and values in Latin-1, in the order of the line. A key may come more than once.
using Pares = std::vector<std::pair<std::string, std::string>>;

/// Nothing when the file does not begin with the magic. A value ends where a space, a word and "="
/// follow, so it may hold spaces.
std::optional<Pares> leer_cabecera(const Ruta& ruta);

/// The lines after the first two, whatever they hold.
std::size_t contar_velas(const Ruta& ruta);

}  // namespace vardelo::tomavela::nucleo
