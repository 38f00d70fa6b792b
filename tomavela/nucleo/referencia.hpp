// Finding a server's clock against a series stamped in true UTC: under the right clock the hourly
// moves of a market correlate best with those of a Binance pair that follows it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "comun/nucleo/fechas.hpp"
#include "tomavela/nucleo/reloj.hpp"

namespace vardelo::tomavela::nucleo {

struct Referencia {
    std::string_view prefijo;  ///< how the letters of the broker's symbol begin
    std::string_view par;
};

/// In order of preference.
inline constexpr auto REFERENCIAS = std::to_array<Referencia>({
    {"EURUSD", "EURUSDT"},
    {"XAUUSD", "PAXGUSDT"},
    {"BTCUSD", "BTCUSDT"},
});

/// Closing prices by UTC time.
using Cierres = std::map<std::int64_t, double>;

/// Adds the candles of one month of Binance's archive. A later close replaces one of the same time.
void anadir_cierres(Cierres& cierres, std::string_view texto_del_mes);

/// The first days of the months to compare, ascending: the last few in which clocks change that
/// were over when the series ends. Only there can the rules be told apart.
std::vector<Fecha> meses_de_cambio(Tiempos del_servidor);

struct RelojPorReferencia {
    Reloj reloj;
    double correlacion = 0.0;  ///< both to three decimals
    double ventaja = 0.0;      ///< over the correlation of the second best clock
};

/// The best clock, however poor. Nothing when the two series have too little in common.
/// There must be one price for each time.
std::optional<RelojPorReferencia> detectar_por_referencia(Tiempos del_servidor, std::span<const double> precios,
                                                          const Cierres& referencia, const Zonas& zonas);

}  // namespace vardelo::tomavela::nucleo
