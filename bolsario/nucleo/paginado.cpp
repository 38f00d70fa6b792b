/*
 * Decides how far back paging goes and keeps the candles gathered on the way. Candles live in a
 * map keyed by start time, which removes the overlap between pieces and keeps the earliest at the
 * front, where the next end time is read. A round consists of adding a piece's candles and then
 * calling `avanzar`, which updates `fin_` or says to stop.
 */
#include "bolsario/nucleo/paginado.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "bolsario/nucleo/tipos.hpp"
#include "comun/nucleo/fechas.hpp"
#include "comun/nucleo/numeros.hpp"

namespace vardelo::bolsario::nucleo {
namespace {

constexpr int MAXIMO_DE_TROZOS = 80;
constexpr double DIAS_POR_ANO = 365;

// For 1704200400 the day is 2024-01-02 and 46800 seconds remain, giving "20240102-13:00:00".
std::string texto_de_fin(std::int64_t instante) {
    const auto [ano, mes, dia] = fecha_de(dia_de(instante));
    const std::int64_t segundos = resto(instante, SEGUNDOS_POR_DIA);
    return con_ceros(ano, 4) + con_ceros(mes, 2) + con_ceros(dia, 2) + '-' +
           con_ceros(segundos / SEGUNDOS_POR_HORA, 2) + ':' + con_ceros(segundos / 60 % 60, 2) + ':' +
           con_ceros(segundos % 60, 2);
}

}  // namespace

// The broker takes no end time for a continuous future, so its first piece is the only one.
Paginado::Paginado(std::string_view tipo, double ahora, double anos)
    : trozos_restantes_(tipo == FUTURO_CONTINUO ? 1 : MAXIMO_DE_TROZOS),
      limite_(ahora - std::trunc(DIAS_POR_ANO * anos) * SEGUNDOS_POR_DIA) {
    // With a NaN limit the comparisons below would all be false: paging would stop after one piece
    // and `velas` would return nothing.
    if (!std::isfinite(limite_)) throw std::invalid_argument("los años de historia deben ser un número finito");
}

void Paginado::anadir(Vela vela) {
    // Written as a positive test so that NaN becomes 0 too, just as NaN prices fail the test
    // below.
    vela.volumen = vela.volumen > 0 ? vela.volumen : 0.0;
    if (vela.apertura > 0 && vela.cierre > 0) velas_.insert_or_assign(vela.inicio, vela);
}

std::string Paginado::progreso() const {
    const std::string desde = velas_.empty() ? "—" : fecha_iso(dia_de(velas_.begin()->first));
    return con_miles(velas_.size()) + " velas · desde " + desde;
}

bool Paginado::avanzar() {
    // A piece that adds no new start time ends the paging, since the next request would have the
    // same end again. Growth also guarantees that the map is not empty when `begin` is read.
    const bool ha_crecido = std::exchange(velas_previas_, velas_.size()) < velas_.size();
    if (!ha_crecido || --trozos_restantes_ <= 0) return false;
    const std::int64_t primera = velas_.begin()->first;
    fin_ = texto_de_fin(primera);
    return static_cast<double>(primera) > limite_;
}

std::vector<Vela> Paginado::velas() const {
    std::vector<Vela> dentro;
    dentro.reserve(velas_.size());
    for (const auto& [inicio, vela] : velas_) {
        // The last piece usually reaches past the limit, so the excess is trimmed here. Half a
        // year means 182 days, as 182.5 is cut.
        if (static_cast<double>(inicio) >= limite_) dentro.push_back(vela);
    }
    return dentro;
}

}  // namespace vardelo::bolsario::nucleo
