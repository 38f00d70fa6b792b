#include "descargar/nucleo/trozos.hpp"

#include <algorithm>

#include "comun/nucleo/fechas.hpp"
#include "descargar/nucleo/calendario.hpp"

namespace vardelo::descargar::nucleo {
namespace {

constexpr Mes PRIMER_MES{2016, 1};
constexpr std::int64_t DIAS_PARA_PUBLICAR = 7;

/// The periods that hold some row, all but the newest.
template <class Periodo>
std::set<Periodo> completos(std::span<const TablaDeFilas::Fila> filas, Periodo (*periodo_de)(std::int64_t dia)) {
    std::set<Periodo> periodos;
    for (const auto& fila : filas) periodos.insert(periodos.end(), periodo_de(dia_de(fila.tiempo)));
    if (!periodos.empty()) periodos.erase(std::prev(periodos.end()));
    return periodos;
}

/// The feed counts months from 00.
std::string carpeta_de(const Partida& partida, Mes mes) {
    return partida.url + '/' + std::to_string(mes.ano) + '/' + con_ceros(mes.numero - 1, 2) + '/';
}

}  // namespace

bool Trozo::es_antiguo(double ahora) const {
    const std::int64_t dia = dia_de(inicio);
    const bool es_un_mes = std::ranges::count(clave, '-') == 1;
    const std::int64_t fin = es_un_mes ? mes_de(dia).siguiente().primer_dia() : dia + 1;
    return ahora > static_cast<double>((fin + DIAS_PARA_PUBLICAR) * SEGUNDOS_POR_DIA);
}

std::vector<Trozo> meses_pendientes(const Partida& partida) {
    const std::set<Mes> guardados = completos(partida.filas, mes_de);
    const Mes actual = mes_de(partida.hoy);
    std::vector<Trozo> trozos;
    for (Mes mes = PRIMER_MES; mes <= actual; mes = mes.siguiente()) {
        if (mes != actual && (guardados.contains(mes) || partida.vacios.contains(mes.texto()))) continue;
        trozos.push_back(
            {mes.texto(), carpeta_de(partida, mes) + "BID_candles_hour_1.bi5", mes.primer_dia() * SEGUNDOS_POR_DIA});
    }
    return trozos;
}

std::vector<Trozo> dias_pendientes(const Partida& partida, std::int64_t primer_dia, bool con_fines_de_semana) {
    const std::set<Fecha> guardados = completos(partida.filas, fecha_de);
    std::vector<Trozo> trozos;
    for (std::int64_t dia = primer_dia; dia < partida.hoy; ++dia) {
        if (dia_de_la_semana(dia) > DiaSemana::viernes && !con_fines_de_semana) continue;
        const Fecha fecha = fecha_de(dia);
        if (guardados.contains(fecha) || partida.vacios.contains(fecha_iso(dia))) continue;
        trozos.push_back({fecha_iso(dia),
                          carpeta_de(partida, mes_de(dia)) + con_ceros(fecha.dia, 2) + "/BID_candles_min_1.bi5",
                          dia * SEGUNDOS_POR_DIA});
    }
    return trozos;
}

}  // namespace vardelo::descargar::nucleo
