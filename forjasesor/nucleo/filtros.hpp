// The filters: MQL5 that says whether the strategy may act at candle `i`.
#pragma once

#include <string_view>

#include "forjasesor/nucleo/molde.hpp"
#include "forjasesor/nucleo/temporalidades.hpp"

namespace vardelo::forjasesor::nucleo {

struct Filtro {
    std::string_view tipo;
    std::string declaraciones;  ///< statements on one line, perhaps none
    std::string condicion;
};

/// Nothing for an unknown type. `huecos` is asked only for what the type writes, among `n`, `lim`,
/// `pct`, `k`, `desde`, `hasta`, and the whole conditions `racha`, `dias` and `meses`.
std::optional<Filtro> codigo_de_filtro(std::string_view tipo, bool sobre, const Huecos& huecos);

/// The condition that the last `velas` candles all rose, or all fell. `velas` is the count's
/// digits, however many: a count beyond any limit is refused as one that is merely too long.
std::string racha(std::string_view velas, bool alcistas);

/// The condition that a calendar series holds one of the numbers.
std::string alguno_de(std::string_view serie, std::span<const std::string> numeros);

/// A filter as the Expert Advisor holds it.
struct FiltroColocado {
    std::string linea;                   ///< returns false when the filter does not pass
    std::optional<std::string> funcion;  ///< what that line calls, on a higher timeframe
};

FiltroColocado en_velas_propias(const Filtro& filtro);

/// `numero` names the function: no two filters of a strategy may share it.
FiltroColocado en_velas_superiores(const Filtro& filtro, const VelasSuperiores& velas, const std::string& numero);

}  // namespace vardelo::forjasesor::nucleo
