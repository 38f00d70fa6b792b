/*
 * Builds the records that say which clock a server keeps: offset, rule and how they were found.
 * Those given by hand are checked and marked with a false `auto`; the others are worked out from
 * hourly exports, first against Binance prices, then from the weekly opening. `averiguar_relojes`
 * reads `auto` and `metodo` back from a stored record to decide whether it may still be replaced,
 * so both keys must survive wherever records are kept.
 */
#include "tomavela/servidores.hpp"

#include <map>

#include "comun/python/errores.hpp"
#include "comun/python/valores.hpp"
#include "tomavela/deteccion.hpp"
#include "tomavela/nucleo/simbolos.hpp"
#include "tomavela/relojes.hpp"

namespace vardelo::tomavela {
namespace {

// These three bounds are inclusive. The first two must hold together: a correlation of 0.29 is
// rejected however large its lead.
constexpr double CORRELACION_MINIMA = 0.3;
constexpr double VENTAJA_MINIMA = 0.03;
constexpr double ACIERTOS_MINIMOS = 0.9;
constexpr std::string_view POR_REFERENCIA = "referencia";
constexpr std::string_view POR_APERTURA = "apertura";

/// A thousand years. Much more would carry every candle off the calendar.
constexpr std::int64_t MAXIMO_DESFASE = std::int64_t{1000} * 365 * 24;

[[noreturn]] void rechazar(py::handle servidor, const char* motivo) {
    fallar(PyExc_ValueError, str_de("La hora elegida para «{}» no vale: {}.").format(servidor, motivo));
}

// Works on a copy made by Python's `dict`, so the user's own object is not changed when `desfase`
// and `auto` are set. Further keys are carried along. Each check ends in a `ValueError` that names
// the server.
py::dict registro_a_mano(py::handle servidor, py::handle reloj) {
    if (!py::isinstance<py::str>(servidor)) rechazar(servidor, "el nombre del servidor no es un texto");
    const auto registro = intentar([&] { return py::dict(modulo("builtins").attr("dict")(reloj)); });
    if (!registro) rechazar(servidor, "no es un diccionario");
    const py::object dado = obtener(*registro, "desfase");
    const auto desfase = intentar([&] { return a_indice(dado); });
    // A bool is an integer to Python: without the second test `True` would pass as an offset of
    // one hour.
    if (!desfase || py::isinstance<py::bool_>(dado)) rechazar(servidor, "«desfase» no es un número entero de horas");
    // The limit itself is allowed: 1000 * 365 * 24 = 8,760,000 hours either way.
    if (*desfase < -MAXIMO_DESFASE || *desfase > MAXIMO_DESFASE) rechazar(servidor, "«desfase» es demasiado grande");
    if (!regla_de(obtener(*registro, "regla"))) rechazar(servidor, "«regla» no es europa, eeuu ni ninguno");
    (*registro)["desfase"] = *desfase;  // JSON cannot hold NumPy's integers
    (*registro)["auto"] = false;
    return *registro;
}

// `medida` adds what only one method measures: `correlacion` for the comparison, nothing for the
// opening.
py::dict registro_hallado(nucleo::Reloj reloj, const py::dict& medida, std::string_view metodo, py::handle simbolo) {
    return py::dict("desfase"_a = reloj.desfase, "regla"_a = nucleo::nombre_de(reloj.regla).palabra, **medida,
                    "auto"_a = true, "metodo"_a = metodo, "referencia"_a = simbolo);
}

bool es_a_mano(py::handle registro) {
    return !a_bool(obtener(registro, "auto"));
}

bool es_por_referencia(py::handle registro) {
    return es_texto(obtener(registro, "metodo"), POR_REFERENCIA);
}

// The order of `REFERENCIAS` outranks that of the files: every file is tried against the first
// reference before the second is looked at. The first match that reaches both bounds wins, even if
// a later one would correlate better.
std::optional<py::dict> comparar_con_binance(std::span<const Lectura* const> horarios) {
    for (const auto& referencia : nucleo::REFERENCIAS) {
        for (const Lectura* archivo : horarios) {
            // Case and punctuation do not count: "btcusd.m" is compared as "BTCUSDM", and a
            // broker's suffix does no harm to a prefix test.
            if (!nucleo::letras_de(en_mayusculas(archivo->simbolo())).starts_with(referencia.prefijo)) continue;
            // No network, a broken answer or a useless file: there are other ways to the clock.
            std::optional<nucleo::RelojPorReferencia> hallado;
            capturar([&] {
                const nucleo::Tabla& tabla = archivo->tabla;
                hallado =
                    por_referencia(tabla.tiempos(), tabla.columna(nucleo::Campo::cierre).reales(), referencia.par);
            });
            if (!hallado || hallado->correlacion < CORRELACION_MINIMA || hallado->ventaja < VENTAJA_MINIMA) continue;
            const py::dict medida("correlacion"_a = hallado->correlacion);
            return registro_hallado(hallado->reloj, medida, POR_REFERENCIA, archivo->simbolo());
        }
    }
    return std::nullopt;
}

// A file whose symbol has no known opening hour is skipped. The first one whose `aciertos` reach
// the bound settles the clock, so the order of the files matters.
std::optional<py::dict> mirar_la_apertura(std::span<const Lectura* const> horarios) {
    for (const Lectura* archivo : horarios) {
        const auto hora = ancla_ny(archivo->simbolo(), py::str(clase_de(archivo->cabecera)));
        const auto hallado = hora ? por_apertura(archivo->tabla.tiempos(), *hora) : std::nullopt;
        if (hallado && hallado->aciertos >= ACIERTOS_MINIMOS) {
            return registro_hallado(hallado->reloj, py::dict(), POR_APERTURA, archivo->simbolo());
        }
    }
    return std::nullopt;
}

}  // namespace

py::dict registros_a_mano(py::handle manual) {
    // A falsy `manual`, such as None or an empty dict, gives no records. One bad entry throws out
    // of the loop, so the caller gets all of them or none.
    py::dict registros;
    if (!a_bool(manual)) return registros;
    for (const py::handle entrada : py::iter(manual.attr("items")())) {
        const auto [servidor, reloj] = desempacar<2>(entrada);
        registros[servidor] = registro_a_mano(servidor, reloj);
    }
    return registros;
}

void averiguar_relojes(py::dict& conocidos, std::span<const Lectura> archivos) {
    std::map<std::string, std::vector<const Lectura*>> horarios_por_servidor;
    for (const Lectura& archivo : archivos) {
        // Only hourly candles are used to find a clock; a server without such a file gets no new
        // record. The pointers refer into `archivos` and do not outlive this call.
        if (archivo.tf == "1h") horarios_por_servidor[a_texto(archivo.servidor())].push_back(&archivo);
    }
    for (const auto& [nombre, horarios] : horarios_por_servidor) {
        const py::str servidor = str_de(nombre);
        const py::object anterior = conocidos.attr("get")(servidor);
        if (!anterior.is_none() && (es_a_mano(anterior) || es_por_referencia(anterior))) continue;
        auto registro = comparar_con_binance(horarios);
        // The opening is tried only for a server without a record. One that already has an opening
        // record is compared again on each call, and keeps the old record if that fails.
        if (!registro && anterior.is_none()) registro = mirar_la_apertura(horarios);
        if (registro) conocidos[servidor] = *registro;
    }
}

py::str describir(py::handle registro) {
    if (!a_bool(registro)) return "sin averiguar";
    const py::object desfase = registro["desfase"];
    const py::object palabra = registro["regla"];
    const auto regla = regla_de(palabra);
    // Unlike `regla_o_eeuu`, this does not fall back on a default: a stored record with an unknown
    // rule word is a `KeyError`.
    if (!regla) fallar(PyExc_KeyError, palabra);
    const char* origen = es_a_mano(registro)           ? "elegido a mano"
                         : es_por_referencia(registro) ? "averiguado comparando con Binance"
                                                       : "averiguado con la apertura de la semana: compruébalo";
    // The sign is always shown, as in "GMT+2" or "GMT+0". The format `d` needs an integer offset.
    return "GMT{:+d} en invierno, {} ({})"_s.format(desfase, nucleo::nombre_de(*regla).descripcion, origen);
}

}  // namespace vardelo::tomavela
