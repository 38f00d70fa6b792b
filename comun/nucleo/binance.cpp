/*
 * Builds the paths of Binance's monthly candle files and walks the rows of their text. Each candle
 * goes to the visitor as soon as it has been checked, with its time brought to seconds. A bad row
 * throws through `rechazar` and stops the walk, but the candles before it have already been
 * visited.
 */
#include "comun/nucleo/binance.hpp"

#include <algorithm>
#include <stdexcept>

#include "comun/nucleo/csv.hpp"
#include "comun/nucleo/numeros.hpp"

namespace vardelo {
namespace {

/// Times were milliseconds until 2024 and are microseconds since. Their size tells them apart.
constexpr std::int64_t TOPE_DE_MILISEGUNDOS = 100'000'000'000'000;

bool son_cifras(std::string_view texto) {
    return !texto.empty() && std::ranges::all_of(texto, [](char c) { return c >= '0' && c <= '9'; });
}

[[noreturn]] void rechazar(const LectorCsv& lector, const char* motivo) {
    throw std::invalid_argument("la fila " + std::to_string(lector.numero()) + " del archivo de Binance " + motivo);
}

}  // namespace

std::string camino_de_binance(std::string_view par, std::string_view velas, std::int64_t ano, std::int64_t mes) {
    std::string camino = "/data/spot/monthly/klines/";
    camino.append(par).append("/").append(velas).append("/").append(par).append("-").append(velas);
    return camino + '-' + std::to_string(ano) + '-' + con_ceros(mes, 2) + ".zip";
}

void recorrer_velas_de_binance(std::string_view texto, std::size_t campos_minimos, const VisitaDeVela& visitar) {
    for (LectorCsv lector(texto); lector.avanzar();) {
        const auto campos = lector.campos();
        // Must come first, as the next line reads `campos[0]`.
        if (campos.empty()) rechazar(lector, "está en blanco");
        if (!son_cifras(campos[0])) continue;
        if (campos.size() < campos_minimos) rechazar(lector, "está incompleta");
        // Digits alone do not ensure a number: a run too long for 64 bits has no value.
        const auto marca = leer_entero(campos[0]);
        if (!marca) rechazar(lector, "tiene una hora imposible");
        // 1,704,067,200,000 is below the limit and is divided by 1,000; 1,735,689,600,000,000 is
        // above it and is divided by 1,000,000. Both give seconds, and any fraction is dropped.
        visitar(*marca / (*marca > TOPE_DE_MILISEGUNDOS ? 1'000'000 : 1'000), campos);
    }
}

}  // namespace vardelo
