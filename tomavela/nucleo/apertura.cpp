/*
 * Scores each candidate clock by how well it explains the week openings of a series. Openings are
 * the candles that follow a long gap; they are gathered once in server time, turned to UTC under
 * each clock, and counted when they fall on Sunday at the expected New York hour.
 */
#include "tomavela/nucleo/apertura.hpp"

#include <algorithm>

#include "comun/nucleo/fechas.hpp"

namespace vardelo::tomavela::nucleo {
namespace {

constexpr std::uint64_t FIN_DE_SEMANA = 36 * SEGUNDOS_POR_HORA;  // a longer gap ends in an opening
constexpr std::size_t MINIMO_DE_APERTURAS = 20;

std::vector<std::int64_t> aperturas_de(Tiempos t) {
    std::vector<std::int64_t> aperturas;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const auto hueco = static_cast<std::uint64_t>(t[i]) - static_cast<std::uint64_t>(t[i - 1]);  // cannot overflow
        // The order test is essential: a step backwards would wrap around in the unsigned
        // difference and pass for an enormous gap.
        if (t[i] > t[i - 1] && hueco > FIN_DE_SEMANA) aperturas.push_back(t[i]);
    }
    return aperturas;
}

// Matches the whole hour: 22:30 UTC on a January Sunday is 17:30 in New York, and the division
// leaves 17.
bool es_domingo_a_las(std::int64_t hora, std::int64_t utc, const Zona& zona) {
    const std::int64_t local = utc + zona.en(utc).adelanto;
    return dia_de_la_semana(dia_de(local)) == DiaSemana::domingo &&
           resto(local, SEGUNDOS_POR_DIA) / SEGUNDOS_POR_HORA == hora;
}

}  // namespace

std::optional<RelojPorApertura> detectar_por_apertura(Tiempos del_servidor, std::int64_t hora, const Zonas& zonas) {
    const std::vector<std::int64_t> aperturas = aperturas_de(del_servidor);
    // Also keeps the share below from dividing by zero.
    if (aperturas.size() < MINIMO_DE_APERTURAS) return std::nullopt;
    const auto a_su_hora = [&](std::int64_t utc) { return es_domingo_a_las(hora, utc, zonas.nueva_york); };
    std::optional<RelojPorApertura> mejor;
    for (const Reloj reloj : relojes_posibles()) {
        const auto puntuales = std::ranges::count_if(a_utc(aperturas, reloj, zonas), a_su_hora);
        const double aciertos = static_cast<double>(puntuales) / static_cast<double>(aperturas.size());
        if (!mejor || aciertos > mejor->aciertos) mejor = {reloj, aciertos};
    }
    return mejor;
}

}  // namespace vardelo::tomavela::nucleo
