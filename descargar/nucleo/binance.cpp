/*
 * Plans which monthly archives to fetch from the rows already stored, and merges an archive's
 * candles into those rows as CSV lines keyed by time.
 */
#include "descargar/nucleo/binance.hpp"

#include <utility>

#include "comun/nucleo/binance.hpp"
#include "comun/nucleo/csv.hpp"
#include "comun/nucleo/fechas.hpp"

namespace vardelo::descargar::nucleo {
namespace {

constexpr std::size_t CAMPOS_DE_UNA_FILA = 6;

}  // namespace

std::vector<Mes> meses_de_binance(std::span<const TablaDeFilas::Fila> filas, Mes primero, std::int64_t hoy) {
    // Stored rows override `primero`: a last row in March 2024 makes the list start at 2024-03, so
    // that month is fetched again.
    if (!filas.empty()) primero = mes_de(dia_de(filas.back().tiempo));
    std::vector<Mes> meses;
    for (Mes mes = primero; mes <= mes_de(hoy); mes = mes.siguiente()) meses.push_back(mes);
    return meses;
}

void fundir_mes_de_binance(TablaDeFilas& filas, std::string_view texto) {
    // Lines wait here until the whole text is parsed, so a throw at a late row leaves `filas`
    // untouched.
    std::vector<std::pair<std::int64_t, std::string>> nuevas;
    recorrer_velas_de_binance(texto, CAMPOS_DE_UNA_FILA, [&](std::int64_t tiempo, auto campos) {
        std::string linea = std::to_string(tiempo);
        for (std::size_t i = 1; i < CAMPOS_DE_UNA_FILA; ++i) anadir_campo(linea += ',', campos[i]);
        nuevas.emplace_back(tiempo, std::move(linea));
    });
    for (const auto& [tiempo, linea] : nuevas) filas.poner(tiempo, linea);
}

}  // namespace vardelo::descargar::nucleo
