/*
 * Provides a strategy's daily returns, running its backtest only when the cache has no entry for
 * it. `entrada_de` finds or makes the entry, which holds sums of logarithms by date rather than
 * returns, and `serie_de` rebuilds the daily rows from it, so stored and fresh entries take the
 * same path. `serie_de_pandas` hands the result to Python, and `a_serie` brings a pandas series
 * back and validates it. The engine, the cache's location and the strategies' loader are looked up
 * in Python modules at each call.
 */
#include "cartera/series.hpp"

#include <limits>

#include "cartera/motor.hpp"
#include "comun/nucleo/fechas.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/arreglos.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::cartera {
namespace {

// Places in one of the engine's trades.
constexpr int CIERRE = 1;
constexpr int RENDIMIENTO = 2;

// NumPy counts this unit from 1970-01-01, as our day numbers must: 19724 is 2024-01-02.
constexpr const char* EN_DIAS = "datetime64[D]";

std::int64_t a_dia(py::handle fecha) {
    return nucleo::leer_dia(a_texto(fecha));
}

py::dict sumas_por_fecha(py::handle operaciones) {
    std::vector<nucleo::Cierre> cierres;
    for (const py::handle operacion : py::iter(operaciones)) {
        cierres.push_back({a_entero(operacion[py::int_(CIERRE)]), a_real(operacion[py::int_(RENDIMIENTO)])});
    }
    py::dict sumas;
    // Dates become text because the entry is stored as JSON, and `a_dia` reads them back.
    for (const auto& [dia, logaritmo] : nucleo::sumar_por_dia(cierres)) sumas[py::str(fecha_iso(dia))] = logaritmo;
    return sumas;
}

/// Writes the cache with `entrada` in place of every earlier entry of that strategy.
void guardar(py::handle cache, py::handle ident, py::handle clave, py::handle entrada) {
    // The bar closes the id: "ab|" matches the entries of "ab" but not those of "abc".
    const py::str prefijo = "{!s}|"_s.format(ident);
    // A second dict, since Python does not let one change size while it is being iterated.
    py::dict nueva;
    for (const py::handle miembro : py::iter(cache.attr("items")())) {
        const auto [su_clave, su_entrada] = desempacar<2>(miembro);
        if (!a_bool(su_clave.attr("startswith")(prefijo))) nueva[su_clave] = su_entrada;
    }
    nueva[clave] = entrada;
    // Does nothing when the folder is already there; the write below needs it.
    std::filesystem::create_directories(a_ruta(modulo("cartera").attr("CARPETA")));
    motor().attr("escribir")(modulo("cartera").attr("CACHE"), nueva);
}

py::object entrada_de(py::handle ident) {
    const py::object cache = motor().attr("leer")(modulo("cartera").attr("CACHE"), py::dict());
    const auto [registro, corredor, cfg, mercados, genoma, limites] =
        desempacar<6>(modulo("cartera").attr("Q").attr("cargar")(ident));
    const auto [ta, corte, tr, tb] = desempacar<4>(limites);

    // Stored files rely on this key, although it misses a change of market, side or sizing.
    const py::str clave = "{!s}|{!s}|{!s}|{!s}"_s.format(ident, motor().attr("clave")(genoma), ta, tr);
    // A hit ends here, before the costly run. Other limits `ta` or `tr` make another key, and so a
    // new run.
    if (cache.contains(clave)) return cache[clave];

    const py::dict dias = sumas_por_fecha(corredor.attr("correr")(motor().attr("dic")(cfg, genoma), mercados, ta, tr));
    // Both ends are kept because the sums name only days with trades; `serie_de` needs the period
    // to give the other weekdays their 0.
    py::object entrada = py::dict("desde"_a = fecha_del_instante(ta), "hasta"_a = fecha_del_instante(tr),
                                  "dias"_a = dias, "corte"_a = fecha_del_instante(corte));
    guardar(cache, ident, clave, entrada);
    return entrada;
}

nucleo::Serie serie_de(py::handle entrada) {
    const nucleo::Periodo periodo{a_dia(entrada["desde"]), a_dia(entrada["hasta"])};
    std::vector<nucleo::SumaDelDia> sumas;
    // A null becomes NaN on the way in, and `serie_diaria` then gives that day a return of 0.
    for (const py::handle miembro : py::iter(entrada["dias"].attr("items")())) {
        const auto [fecha, suma] = desempacar<2>(miembro);
        // JSON has no NaN, so an engine may store it as null.
        sumas.push_back({a_dia(fecha), suma.is_none() ? std::numeric_limits<double>::quiet_NaN() : a_real(suma)});
    }
    return nucleo::serie_diaria(periodo, sumas);
}

py::object serie_de_pandas(const nucleo::Serie& diaria) {
    const py::module_ pandas = modulo("pandas");
    // The unit of pandas' own date ranges, which changes between its versions.
    const py::object unidad = pandas.attr("date_range")("1970-01-01", "periods"_a = 0).attr("unit");
    // The view reads the same integers as dates, without any conversion; only `as_unit` below
    // rescales them.
    const py::object indice = pandas.attr("DatetimeIndex")(arreglo_de(diaria.dias).attr("view")(EN_DIAS));
    return pandas.attr("Series")(arreglo_de(diaria.rendimientos), indice.attr("as_unit")(unidad));
}

}  // namespace

py::tuple serie(py::handle ident) {
    const py::object entrada = entrada_de(ident);
    return py::make_tuple(serie_de_pandas(serie_de(entrada)), entrada["corte"]);
}

nucleo::Serie a_serie(py::handle de_pandas) {
    const py::object indice = de_pandas.attr("index");
    // An empty series passes whatever its index, so that `validar` rejects it for having no days
    // instead of for its type.
    if (a_bool(indice.attr("size")) && !py::isinstance(indice, modulo("pandas").attr("DatetimeIndex"))) {
        fallar(PyExc_TypeError, "el índice de la serie no es de fechas");
    }
    // Day units drop the time of day. Stamps at 09:00 and 17:00 of one date become the same day
    // twice, which `validar` rejects.
    nucleo::Serie diaria{a_vector<std::int64_t>(indice.attr("to_numpy")(EN_DIAS)), a_vector<double>(de_pandas)};
    nucleo::validar(diaria);
    return diaria;
}

}  // namespace vardelo::cartera
