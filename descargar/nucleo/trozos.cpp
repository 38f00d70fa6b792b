/*
 * Compares the periods that have stored rows with the calendar and lists the pieces still to
 * fetch, each with its key, address and start. Months and days share the same test, `falta`, which
 * weighs the stored rows against the lists of empty and incomplete keys. Once a piece has been
 * asked for, `es_antiguo` tells whether its absence can be taken as final.
 */
#include "descargar/nucleo/trozos.hpp"

#include <algorithm>

#include "comun/nucleo/fechas.hpp"
#include "descargar/nucleo/calendario.hpp"

namespace vardelo::descargar::nucleo {
namespace {

constexpr Mes PRIMER_MES{2016, 1};
constexpr std::int64_t DIAS_PARA_PUBLICAR = 7;

/// The months or days that hold some row.
template <class Periodo>
std::set<Periodo> periodos_de(const Partida& partida, Periodo (*periodo_de)(std::int64_t dia)) {
    std::set<Periodo> periodos;
    // Rows come in time order, so the hint at the end makes each insertion cheap; repeated periods
    // collapse into one.
    for (const auto& fila : partida.filas) periodos.insert(periodos.end(), periodo_de(dia_de(fila.tiempo)));
    return periodos;
}

template <class Periodo>
bool falta(const Partida& partida, const std::set<Periodo>& guardados, Periodo periodo, const std::string& clave) {
    // Being known as empty wins over the other conditions, even over being listed as incomplete.
    if (partida.vacios.contains(clave)) return false;
    // The newest stored period may have been cut short, so it is asked for again. `rbegin` is read
    // only after `contains` has succeeded, when the set cannot be empty.
    return !guardados.contains(periodo) || periodo == *guardados.rbegin() || partida.incompletos.contains(clave);
}

/// The feed counts months from 00.
std::string carpeta_de(const Partida& partida, Mes mes) {
    // January 2016 therefore ends in "/2016/00/".
    return partida.url + '/' + std::to_string(mes.ano) + '/' + con_ceros(mes.numero - 1, 2) + '/';
}

}  // namespace

bool Trozo::es_antiguo(double ahora) const {
    const std::int64_t dia = dia_de(inicio);
    // The key tells the kind of piece: "2016-03" has one dash, "2023-07-14" has two.
    const bool es_un_mes = std::ranges::count(clave, '-') == 1;
    const std::int64_t fin = es_un_mes ? mes_de(dia).siguiente().primer_dia() : dia + 1;
    // `fin` is the first day after the period: for "2016-03" it is 1 April, so a 404 is final only
    // after 8 April begins.
    return ahora > static_cast<double>((fin + DIAS_PARA_PUBLICAR) * SEGUNDOS_POR_DIA);
}

std::vector<Trozo> meses_pendientes(const Partida& partida) {
    const std::set<Mes> guardados = periodos_de(partida, mes_de);
    const Mes actual = mes_de(partida.hoy);
    std::vector<Trozo> trozos;
    for (Mes mes = PRIMER_MES; mes <= actual; mes = mes.siguiente()) {
        // The current month skips `falta`, so not even an entry in `vacios` can leave it out.
        if (mes != actual && !falta(partida, guardados, mes, mes.texto())) continue;
        trozos.push_back({mes.texto(), carpeta_de(partida, mes) + "BID_candles_hour_1.bi5",
                          mes.primer_dia() * SEGUNDOS_POR_DIA, guardados.contains(mes)});
    }
    return trozos;
}

std::vector<Trozo> dias_pendientes(const Partida& partida, std::int64_t primer_dia, bool con_fines_de_semana) {
    const std::set<Fecha> guardados = periodos_de(partida, fecha_de);
    std::vector<Trozo> trozos;
    // Today is excluded because its candles are still being made.
    for (std::int64_t dia = primer_dia; dia < partida.hoy; ++dia) {
        if (dia_de_la_semana(dia) > DiaSemana::viernes && !con_fines_de_semana) continue;
        const Fecha fecha = fecha_de(dia);
        if (!falta(partida, guardados, fecha, fecha_iso(dia))) continue;
        trozos.push_back({fecha_iso(dia),
                          carpeta_de(partida, mes_de(dia)) + con_ceros(fecha.dia, 2) + "/BID_candles_min_1.bi5",
                          dia * SEGUNDOS_POR_DIA, guardados.contains(fecha)});
    }
    return trozos;
}

}  // namespace vardelo::descargar::nucleo
