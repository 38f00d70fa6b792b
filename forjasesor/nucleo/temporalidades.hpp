// The timeframes of strategies and of their filters.
#pragma once

#include <array>
#include <string_view>

namespace vardelo::forjasesor::nucleo {

struct Temporalidad {
    std::string_view clave;
    std::string_view periodo;  ///< of the MetaTrader candles that the Expert Advisor reads
    int minutos;
    int agrupar;  ///< the seconds over which it joins those candles into one; 0 to take them as they are
};

inline constexpr auto TEMPORALIDADES = std::to_array<Temporalidad>({
    {"1m", "PERIOD_M1", 1, 0},
    {"5m", "PERIOD_M5", 5, 0},
    {"10m", "PERIOD_M10", 10, 0},
    {"15m", "PERIOD_M15", 15, 0},
    {"30m", "PERIOD_M30", 30, 0},
    {"1h", "PERIOD_H1", 60, 0},
    {"4h", "PERIOD_H1", 240, 14400},
    {"1d", "PERIOD_H1", 1440, 86400},
});

struct VelasSuperiores {
    std::string_view clave;
    int segundos;
};

inline constexpr auto SUPERIORES = std::to_array<VelasSuperiores>({{"1h", 3600}, {"4h", 14400}, {"1d", 86400}});

}  // namespace vardelo::forjasesor::nucleo
