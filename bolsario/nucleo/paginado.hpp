// The broker hands history out in pieces, each ending at a given moment. Paging goes backwards:
// every piece is asked to end where the earliest candle so far begins.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bolsario/nucleo/velas.hpp"

namespace vardelo::bolsario::nucleo {

inline constexpr double SEGUNDOS_ENTRE_TROZOS = 2;

/// How the pieces of one timeframe are asked for, in the broker's words.
struct Trozos {
    std::string_view barra;
    std::array<std::string_view, 3> duraciones;  ///< longest first: the others are for when it fails
};

inline constexpr Trozos TROZOS_HORARIOS{"1 hour", {"1 Y", "6 M", "1 M"}};
inline constexpr Trozos TROZOS_DIARIOS{"1 day", {"10 Y", "5 Y", "1 Y"}};

/// The candles of one contract as its pieces arrive, and the rules for when to stop.
class Paginado {
public:
    /// Reaches back `anos` years of 365 days, cut to whole days, from the instant `ahora`.
    Paginado(std::string_view tipo, double ahora, double anos);

    /// Where the next piece must end: "20240102-13:00:00" (UTC), or nothing for the present.
    const std::string& fin() const { return fin_; }

    /// A candle replaces an earlier one of the same start. One without a positive open and close
    /// is dropped, and an unknown volume, which the broker gives as -1, becomes 0.
    void anadir(Vela vela);

    /// "1.234 velas · desde 2024-01-02".
    std::string progreso() const;

    /// Closes the current piece; false when no other is to be asked for.
    bool avanzar();

    /// The candles within the time limit, oldest first.
    std::vector<Vela> velas() const;

private:
    int trozos_restantes_;
    double limite_;
    std::string fin_;
    std::size_t velas_previas_ = 0;
    std::map<std::int64_t, Vela> velas_;
};

}  // namespace vardelo::bolsario::nucleo
