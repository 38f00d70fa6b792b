// The civil calendar over day numbers: day 0 is 1970-01-01, and no time zone is involved.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "comun/nucleo/numeros.hpp"

namespace vardelo {

inline constexpr std::int64_t SEGUNDOS_POR_HORA = 3600;
inline constexpr std::int64_t SEGUNDOS_POR_DIA = 24 * SEGUNDOS_POR_HORA;

inline constexpr std::int64_t PRIMER_DIA = -719162;  // 0001-01-01
inline constexpr std::int64_t ULTIMO_DIA = 2932896;  // 9999-12-31

struct Fecha {
    int ano = 1970;
    int mes = 1;
    int dia = 1;

    friend auto operator<=>(const Fecha&, const Fecha&) = default;
};

enum class DiaSemana : std::uint8_t { lunes, martes, miercoles, jueves, viernes, sabado, domingo };

/// The day on which an instant, in seconds since the epoch, falls.
constexpr std::int64_t dia_de(std::int64_t segundos) {
    return cociente(segundos, SEGUNDOS_POR_DIA);
}

/// The same for an instant of the engine, which counts nanoseconds.
constexpr std::int64_t dia_del_instante(std::int64_t nanosegundos) {
    return cociente(nanosegundos, SEGUNDOS_POR_DIA * 1'000'000'000);
}

constexpr DiaSemana dia_de_la_semana(std::int64_t dia) {
    return static_cast<DiaSemana>((resto(dia, 7) + 3) % 7);  // day 0 was a Thursday
}

/// Both conversions cover the interpreter's dates, years 1 to 9999, and throw
/// `std::invalid_argument` for anything else.
std::int64_t dia_de(Fecha fecha);
Fecha fecha_de(std::int64_t dia);

/// "2024-01-02".
std::string fecha_iso(std::int64_t dia);

}  // namespace vardelo
