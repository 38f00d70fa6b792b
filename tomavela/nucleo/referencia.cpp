/*
 * Compares the hourly returns of a server's series with those of a reference in UTC, once for each
 * candidate clock, and keeps the clock with the highest correlation. `meses_de_cambio` picks the
 * months worth comparing, `anadir_cierres` gathers their closes, and `detectar_por_referencia`
 * does the comparison.
 */
#include "tomavela/nucleo/referencia.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "comun/nucleo/binance.hpp"
#include "comun/nucleo/estadistica.hpp"

namespace vardelo::tomavela::nucleo {
namespace {

// Counted from 0, hence the `+ 1` where a number of fields is wanted.
constexpr std::size_t CAMPO_DE_CIERRE = 4;
constexpr std::array MESES_CON_CAMBIO{3, 4, 10, 11};
constexpr std::size_t MAXIMO_DE_MESES = 6;
constexpr std::int64_t DIAS_DEL_MES_MAS_LARGO = 31;
constexpr std::size_t MINIMO_DE_CIERRES = 500;
constexpr std::size_t MINIMO_DE_HORAS_COMUNES = 301;
constexpr std::int64_t HOLGURA = 7 * SEGUNDOS_POR_DIA;  // more than any clock is off
constexpr int DECIMALES = 3;
constexpr double SIN_DEFINIR = std::numeric_limits<double>::quiet_NaN();

// Two parallel vectors: the same index is the same candle, which holds because both grow together
// in `anadir`.
struct Serie {
    std::vector<std::int64_t> tiempos;
    std::vector<double> valores;

    void anadir(std::int64_t tiempo, double valor) {
        tiempos.push_back(tiempo);
        valores.push_back(valor);
    }
};

/// The log returns of a series of log prices, in its own order. A repeated time counts the first
/// time only. Returns that are 0 or undefined say nothing about the clock, and are left out.
Serie movimientos(Tiempos tiempos, std::span<const double> logaritmos) {
    std::vector<std::size_t> filas(tiempos.size());
    std::iota(filas.begin(), filas.end(), std::size_t{0});
    // This leaves the first row of each time, but in order of time; sorting the row numbers
    // restores the order of the series. For times 10, 20, 20, 30 rows 0, 1 and 3 remain, and the
    // return at 30 is row 3 less row 1.
    filas = ordenar_sin_repetir(std::move(filas), tiempos);
    std::ranges::sort(filas);
    Serie serie;
    for (std::size_t i = 1; i < filas.size(); ++i) {
        const double movimiento = logaritmos[filas[i]] - logaritmos[filas[i - 1]];
        // The return is stamped with the later of its two rows. A price of 0 or below has an
        // infinite or undefined logarithm, and its returns are dropped here.
        if (std::isfinite(movimiento) && movimiento != 0.0) serie.anadir(tiempos[filas[i]], movimiento);
    }
    return serie;
}

// The map is ordered by time, so the result is ascending, as the search in
// `correlacion_en_horas_comunes` requires.
Serie movimientos(const Cierres& cierres) {
    Serie logaritmos;
    for (const auto& [tiempo, cierre] : cierres) logaritmos.anadir(tiempo, std::log(cierre));
    return movimientos(logaritmos.tiempos, logaritmos.valores);
}

// `ascendente` must be in ascending time; `serie` may come in any order. With fewer than 301
// shared hours the result is NaN, which the caller skips.
double correlacion_en_horas_comunes(const Serie& serie, const Serie& ascendente) {
    std::vector<double> x;
    std::vector<double> y;
    for (std::size_t i = 0; i < serie.tiempos.size(); ++i) {
        const auto pareja = std::ranges::lower_bound(ascendente.tiempos, serie.tiempos[i]);
        if (pareja == ascendente.tiempos.end() || *pareja != serie.tiempos[i]) continue;
        x.push_back(serie.valores[i]);
        y.push_back(ascendente.valores[pareja - ascendente.tiempos.begin()]);
    }
    return x.size() < MINIMO_DE_HORAS_COMUNES ? SIN_DEFINIR : correlacion(x, y);
}

// Sorted from greatest to least, so ties go to the larger offset and then to the later word:
// "ninguno" before "europa" before "eeuu".
auto merito(const RelojPorReferencia& prueba) {
    return std::tuple(prueba.correlacion, prueba.reloj.desfase, nombre_de(prueba.reloj.regla).palabra);
}

}  // namespace

void anadir_cierres(Cierres& cierres, std::string_view texto_del_mes) {
    recorrer_velas_de_binance(texto_del_mes, CAMPO_DE_CIERRE + 1, [&](std::int64_t tiempo, auto campos) {
        const auto cierre = leer_real(campos[CAMPO_DE_CIERRE]);
        if (!cierre) throw std::invalid_argument("un cierre del archivo de Binance no es un número");
        cierres[tiempo] = *cierre;
    });
}

std::vector<Fecha> meses_de_cambio(Tiempos del_servidor) {
    if (del_servidor.empty()) throw std::invalid_argument("no hay velas que comparar");
    // The maximum rather than the last element, since the times need not be in order.
    const std::int64_t fin = std::ranges::max(del_servidor);
    const int ultimo_ano = fecha_de(dia_de(fin)).ano;
    std::vector<Fecha> meses;
    for (const int ano : {ultimo_ano - 1, ultimo_ano}) {
        for (const int mes : MESES_CON_CAMBIO) {
            const Fecha primero{ano, mes, 1};
            // A series that ends on 15 November 2024 takes October (1 October plus 31 days is 1
            // November) but not November. With March, April and the four months of 2023 that makes
            // seven, and the oldest is dropped below.
            if ((dia_de(primero) + DIAS_DEL_MES_MAS_LARGO) * SEGUNDOS_POR_DIA < fin) meses.push_back(primero);
        }
    }
    if (meses.size() > MAXIMO_DE_MESES) meses.erase(meses.begin(), meses.end() - MAXIMO_DE_MESES);
    return meses;
}

std::optional<RelojPorReferencia> detectar_por_referencia(Tiempos del_servidor, std::span<const double> precios,
                                                          const Cierres& referencia, const Zonas& zonas) {
    // Also ensures that `referencia.begin()` below points at an entry.
    if (referencia.size() < MINIMO_DE_CIERRES) return std::nullopt;
    const Serie de_referencia = movimientos(referencia);
    // The reference is in UTC and the series in server time, so the cut is made a week early to
    // lose no candle that a clock could bring into range.
    const std::int64_t desde = referencia.begin()->first - HOLGURA;
    Serie recientes;
    for (std::size_t i = 0; i < del_servidor.size(); ++i) {
        if (del_servidor[i] >= desde) recientes.anadir(del_servidor[i], std::log(precios[i]));
    }

    std::vector<RelojPorReferencia> pruebas;
    for (const Reloj reloj : relojes_posibles()) {
        // Returns are taken anew for each clock, because a wrong one can put two candles on the
        // same UTC hour, and then only the first counts.
        const Serie propios = movimientos(a_utc(recientes.tiempos, reloj, zonas), recientes.valores);
        const double r = correlacion_en_horas_comunes(propios, de_referencia);
        if (!std::isnan(r)) pruebas.push_back({reloj, r});
    }
    // Without a second clock there is no lead to report.
    if (pruebas.size() < 2) return std::nullopt;
    std::ranges::sort(pruebas, std::ranges::greater{}, merito);
    const double mejor = pruebas[0].correlacion;
    // The lead is taken before rounding: 0.9414 over 0.9026 gives 0.941 and 0.039, where the
    // rounded figures would give 0.038.
    return RelojPorReferencia{pruebas[0].reloj, redondear(mejor, DECIMALES),
                              redondear(mejor - pruebas[1].correlacion, DECIMALES)};
}

}  // namespace vardelo::tomavela::nucleo
