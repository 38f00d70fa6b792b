// Binance's public archive: one ZIP file of candles for each pair, timeframe and month.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vardelo {

/// "/data/spot/monthly/klines/BTCUSDT/1h/BTCUSDT-1h-2018-01.zip".
std::string camino_de_binance(std::string_view par, std::string_view velas, std::int64_t ano, std::int64_t mes);

/// Gets a candle's opening time in seconds, and its fields: time, open, high, low, close, volume...
using VisitaDeVela = std::function<void(std::int64_t tiempo, std::span<const std::string_view> campos)>;

/// Walks the candles of an archive's text, in its order. A row that does not begin with a run of
/// digits is a header, and is skipped. A blank row, or a candle with fewer than `campos_minimos`
/// fields, throws `std::invalid_argument`.
void recorrer_velas_de_binance(std::string_view texto, std::size_t campos_minimos, const VisitaDeVela& visitar);

}  // namespace vardelo
