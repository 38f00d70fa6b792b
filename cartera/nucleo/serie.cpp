/*
 * Compounds the trades of each day and lays the results over a calendar. `sumar_por_dia` adds
 * logarithms, and `serie_diaria` turns each sum back into a simple return: +10 % and -5 % add up
 * to 0.0440, which comes back as 0.045. `validar` checks series that were made elsewhere for the
 * strict order that aligning them needs.
 */
#include "cartera/nucleo/serie.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "comun/nucleo/estadistica.hpp"
#include "comun/nucleo/fechas.hpp"

namespace vardelo::cartera::nucleo {

std::int64_t leer_dia(std::string_view texto) {
    const auto encaja = [](char c, char molde) { return molde == '0' ? c >= '0' && c <= '9' : c == molde; };
    // `equal` compares lengths too, so "2024-1-2" fails here and the cuts below stay within the
    // text.
    if (!std::ranges::equal(texto, std::string_view("0000-00-00"), encaja)) {
        throw std::invalid_argument("no es una fecha AAAA-MM-DD: «" + std::string(texto) + "»");
    }
    const auto numero = [&](std::size_t desde, std::size_t cifras) {
        return static_cast<int>(leer_entero(texto.substr(desde, cifras)).value_or(0));
    };
    return dia_de(Fecha{numero(0, 4), numero(5, 2), numero(8, 2)});
}

std::vector<SumaDelDia> sumar_por_dia(std::span<const Cierre> cierres) {
    std::vector<SumaDelDia> sumas;
    std::unordered_map<std::int64_t, std::size_t> puestos;
    for (const auto& [nanosegundos, rendimiento] : cierres) {
        const std::int64_t dia = dia_del_instante(nanosegundos);
        // `sumas.size()` is the place that a new day is about to take. For a known day
        // `try_emplace` changes nothing and returns the place it already has.
        const auto [puesto, es_nuevo] = puestos.try_emplace(dia, sumas.size());
        if (es_nuevo) sumas.push_back({dia, 0.0});
        sumas[puesto->second].logaritmo += std::log1p(sin_ruina(rendimiento));
    }
    return sumas;
}

Serie serie_diaria(Periodo periodo, std::span<const SumaDelDia> sumas) {
    std::map<std::int64_t, double> filas;
    for (std::int64_t dia = periodo.desde; dia <= periodo.hasta; ++dia) {
        // Days ascend, so the hint at the end is exact and each insertion takes constant time.
        if (dia_de_la_semana(dia) < DiaSemana::sabado) filas.emplace_hint(filas.end(), dia, 0.0);
    }
    // `filas[dia]` creates the row when the calendar left it out, as for a trade closed on a
    // Saturday.
    for (const auto& [dia, logaritmo] : sumas) filas[dia] += std::isnan(logaritmo) ? 0.0 : std::expm1(logaritmo);

    Serie serie;
    for (const auto& [dia, rendimiento] : filas) {
        serie.dias.push_back(dia);
        serie.rendimientos.push_back(rendimiento);
    }
    return serie;
}

void validar(const Serie& serie) {
    const auto& dias = serie.dias;
    if (dias.empty()) throw std::invalid_argument("la serie no tiene ningún día");
    if (dias.size() != serie.rendimientos.size() ||
        std::ranges::adjacent_find(dias, std::greater_equal{}) != dias.end()) {
        throw std::invalid_argument("la serie no tiene un valor por día, en orden");
    }
    // Called only for its exception. The days ascend, so two valid ends vouch for those between.
    for (const std::int64_t extremo : {dias.front(), dias.back()}) fecha_de(extremo);
}

}  // namespace vardelo::cartera::nucleo
