// Dukascopy publishes its history in pieces: a file for each month of hourly candles, and one for
// each day of minute candles. Which pieces a market file still needs is decided here.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "comun/nucleo/filas.hpp"

namespace vardelo::descargar::nucleo {

struct Trozo {
    std::string clave;  ///< "2016-03" for a month, "2023-07-14" for a day
    std::string url;
    std::int64_t inicio;      ///< the instant from which its candles count their time
    bool incompleto = false;  ///< the file holds some of its rows, perhaps not all

    /// Whether a 404 at that instant is final. A piece is published some time after its period ends.
    bool es_antiguo(double ahora) const;
};

using Claves = std::set<std::string>;

/// What every plan starts from.
struct Partida {
    std::string url;  ///< the address of the symbol's folder
    std::span<const TablaDeFilas::Fila> filas;
    Claves vacios;       ///< the pieces that Dukascopy does not have
    Claves incompletos;  ///< those that an earlier run could not complete
    std::int64_t hoy;
};

/// The months since 2016 that are neither stored whole nor known to be empty, and always the
/// current one. The newest stored month never counts as whole.
std::vector<Trozo> meses_pendientes(const Partida& partida);

/// The days from `primer_dia` to yesterday, on the same terms.
std::vector<Trozo> dias_pendientes(const Partida& partida, std::int64_t primer_dia, bool con_fines_de_semana);

}  // namespace vardelo::descargar::nucleo
