// The markets on offer, and the ids that name a download.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "comun/nucleo/archivos.hpp"

namespace vardelo::descargar::nucleo {

/// A public source, and the timeframes it delivers.
struct Fuente {
    std::string_view nombre;
    std::vector<std::string_view> velas;
};

struct Mercado {
    std::string_view simbolo;
    std::string nombre;
};

/// A market class of the catalogue, all of it from one source.
struct Clase {
    std::string_view nombre;
    const Fuente& fuente;
    std::vector<Mercado> mercados;
};

const std::vector<Fuente>& fuentes();
const std::vector<Clase>& clases();

/// The interface's form of `es_simbolo`.
inline constexpr const char* PATRON_DE_SIMBOLO = "^[A-Za-z0-9.^=_-]{1,24}$";
bool es_simbolo(std::string_view texto);

/// A download id: one market of one source at one timeframe. Any class may go with any source.
struct Id {
    std::string fuente;
    std::string clase;
    std::string simbolo;
    std::string velas;
};

/// "duka:materia:XAUUSD:1h".
std::string id_de(std::string_view fuente, std::string_view clase, std::string_view simbolo, std::string_view velas);

/// Nothing unless the source delivers that timeframe and the symbol cannot leave the data folders.
std::optional<Id> leer_id(std::string_view texto);

/// The base names of the market files in a folder.
std::set<std::string> bases_en(const Ruta& carpeta);

}  // namespace vardelo::descargar::nucleo
