// How market files are named. Three modules write them and must agree.
#pragma once

#include <string>
#include <string_view>

namespace vardelo {

/// Whether files of this timeframe ("1m", "5m", "1h", "1d") lie in the folder of minute candles.
bool es_de_minutos(std::string_view velas);

/// A market file's name without ".csv", which is also its key in the source registry:
/// "forex_EURUSD" (hourly), "forex_Y-EURUSD" (daily), "forex_EURUSD_5m".
std::string nombre_base(std::string_view clase, std::string_view simbolo, std::string_view velas);

/// A broker's symbol, already in upper case, made fit for a file name: at most 20 ASCII letters,
/// digits, dots and hyphens.
std::string limpiar_simbolo(std::string_view simbolo);

/// A clean symbol with a mark of its origin ("-MT5", "-IB"), still within 20 characters: the name
/// to use when the plain one belongs to another origin.
std::string marcar_simbolo(std::string_view simbolo, std::string_view marca);

}  // namespace vardelo
