// The public data services. Each host is a setting: an environment variable, read at each use.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo {

struct Servicio {
    const char* variable;
    const char* por_defecto;
};

inline constexpr Servicio DUKASCOPY{"VARDELO_HOST_DUKA", "https://datafeed.dukascopy.com"};
inline constexpr Servicio ARCHIVO_DE_BINANCE{"VARDELO_HOST_BINANCE_ARCHIVO", "https://data.binance.vision"};
inline constexpr Servicio API_DE_BINANCE{"VARDELO_HOST_BINANCE_API", "https://data-api.binance.vision"};
inline constexpr Servicio YAHOO{"VARDELO_HOST_YAHOO", "https://query2.finance.yahoo.com"};

/// The whole address of `camino`, which begins with "/".
py::str direccion_de(Servicio servicio, std::string_view camino);

/// The text of the first member of a ZIP archive held in memory. One that is not UTF-8 is an error.
std::string primer_miembro(py::handle zip);

}  // namespace vardelo
