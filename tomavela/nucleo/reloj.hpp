// The clock of a trade server: at the UTC instant u it shows u + (desfase + v) hours, where v is 1
// during the summer time of its rule and 0 otherwise. Times are seconds since the epoch.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tomavela/nucleo/zona.hpp"

namespace vardelo::tomavela::nucleo {

using Tiempos = std::span<const std::int64_t>;

enum class Regla : std::uint8_t { europa, eeuu, ninguno };

struct NombreDeRegla {
    Regla regla;
    std::string_view palabra;
    std::string_view descripcion;
};

inline constexpr auto REGLAS = std::to_array<NombreDeRegla>({
    {Regla::europa, "europa", "con horario de verano europeo"},
    {Regla::eeuu, "eeuu", "con horario de verano de EE. UU."},
    {Regla::ninguno, "ninguno", "sin cambio de hora"},
});

constexpr const NombreDeRegla& nombre_de(Regla regla) {
    return REGLAS[static_cast<std::size_t>(regla)];
}

struct Reloj {
    std::int64_t desfase = 0;  ///< hours ahead of UTC in winter
    Regla regla = Regla::ninguno;
};

/// The zones whose summer time the rules follow.
struct Zonas {
    Zona londres;
    Zona nueva_york;

    bool es_verano(std::int64_t instante, Regla regla) const;
};

/// The 63 clocks that the detectors try, rule by rule and from west to east.
std::vector<Reloj> relojes_posibles();

/// Summer time is asked at the server's time less its winter offset, which settles the hour that
/// autumn repeats. Throws `std::overflow_error` for times or offsets that no calendar holds.
std::vector<std::int64_t> a_utc(Tiempos del_servidor, Reloj reloj, const Zonas& zonas);

/// Daily candles keep the server's date, at 00:00 UTC, whatever its clock.
std::vector<std::int64_t> a_medianoche(Tiempos del_servidor);

/// The given rows, in ascending time. Of those that share a time only the first is left.
std::vector<std::size_t> ordenar_sin_repetir(std::vector<std::size_t> filas, Tiempos tiempos);

}  // namespace vardelo::tomavela::nucleo
