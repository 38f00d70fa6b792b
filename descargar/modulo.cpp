/*
 * Builds the Python module `descargar`: it sets the attributes first and then binds the functions.
 * Some attributes are working state that the C++ code looks up by name at each call, such as the
 * pair cache and its lock; others are copies of C++ tables. Renaming one of the first kind breaks
 * the code that looks it up.
 */
#include "comun/python/anfitrion.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "descargar/binance.hpp"
#include "descargar/busqueda.hpp"
#include "descargar/calendario.hpp"
#include "descargar/catalogo.hpp"
#include "descargar/dukascopy.hpp"
#include "descargar/historia.hpp"
#include "descargar/listas.hpp"
#include "descargar/lote.hpp"
#include "descargar/nucleo/busqueda.hpp"
#include "descargar/red.hpp"
#include "descargar/tarea.hpp"
#include "descargar/yahoo.hpp"

using namespace vardelo;
using namespace vardelo::descargar;

// The name must match the extension's file name for Python to import it, and also the
// `modulo("descargar")` lookups in the search code.
PYBIND11_MODULE(descargar, m) {
    const DefinicionDeModulo definicion;
    m.doc() =
        "Vardelo · descarga de históricos de fuentes públicas (las descarga cada usuario en su ordenador, para su "
        "propio uso).\n"
        "\n"
        "  · Dukascopy  divisas, índices y materias primas · velas de 1 h desde 2016 y, si se pide, de 1 min "
        "(últimos N años)\n"
        "  · Binance    criptomonedas · velas de 1 h desde 2018 y de 5 min (últimos N años)\n"
        "  · Yahoo      acciones y ETF · diario desde 2012 (ajustado por dividendos y splits), 1 h de los últimos "
        "730 días y 5 min de 60 días\n"
        "Retoma lo ya descargado. Cada fuente tiene sus propias condiciones de uso: respétalas.\n"
        "Tarea: descargar <id1,id2,…> [años_de_minutos]      (id = fuente:clase:símbolo:velas, p. ej. "
        "duka:materia:XAUUSD:1h)\n";

    enlazar(m, {"csv", "io", "json", "lzma", "os", "struct", "time", "urllib.request", "zipfile", "rutas"});
    // These three are set by hand because the attribute's name differs from the module's.
    m.attr("dt") = modulo("datetime");
    m.attr("_re") = modulo("re");
    m.attr("_th") = modulo("threading");

    m.attr("ESTADO") = str_de_ruta(carpeta("USUARIO") / "descarga.json");
    m.attr("UA") = py::dict("User-Agent"_a = "Mozilla/5.0 (Vardelo)");
    m.attr("CATALOGO") = tabla_de_mercados();
    m.attr("VELAS") = tabla_de_velas();
    m.attr("_SSL") = contexto_ssl();
    m.attr("SIMBOLO_OK") = modulo("re").attr("compile")(nucleo::PATRON_DE_SIMBOLO);
    // A copy for Python callers: the search reads the C++ table, so changing this dictionary does
    // not change its results. The same holds for `ES_EN` and `CRIPTO_NOMBRES` below.
    m.attr("TIPO_YAHOO") = diccionario_de(nucleo::TIPO_YAHOO);
    // `binance_pares` relies on both keys. Refreshes update this dictionary in place.
    m.attr("_BINANCE") = py::dict("t"_a = 0, "lista"_a = py::list());
    // A plain lock, not a reentrant one: code that runs while holding it must not call
    // `_binance_pares`, or the thread waits for itself.
    m.attr("_CERROJO_B") = modulo("threading").attr("Lock")();
    m.attr("ES_EN") = diccionario_de(nucleo::ES_EN);
    m.attr("CRIPTO_NOMBRES") = diccionario_de(nucleo::CRIPTO_NOMBRES);
    m.attr("HILOS_DUKA") = HILOS_DUKA;

    // The names given with `_a` here and below are the keywords that Python callers can use, so
    // changing one can break a call even if the order stays.
    m.def("id_valido", &id_valido, "i"_a,
          "fuente:clase:símbolo:velas con un símbolo que no pueda salirse de la carpeta de datos.");
    m.def("catalogo", &catalogo, "Para la interfaz: lo que se puede descargar y lo que ya hay.");
    m.def("_binance_pares", &binance_pares);
    m.def("buscar", &buscar, "q"_a, "hay"_a,
          "Resultados para el buscador: del catálogo, de Binance (cripto) y de Yahoo (acciones, ETF, índices, futuros, "
          "divisas).\n"
          "    hay: {(clase, símbolo)} de los mercados que ya tienen datos.");

    m.def("_contexto_ssl", &contexto_ssl);
    // The defaults apply to calls from Python; the C++ callers of `pedir` choose their own tries
    // and waits.
    m.def("bajar", &bajar, "url"_a, "intentos"_a = 4, "espera"_a = 4, "tiempo"_a = 60);

    m.def("_leer", &leer, "ruta"_a);
    m.def("guardar", &guardar, "ruta"_a, "filas"_a);
    m.def("meses", &meses, "ini"_a, "fin"_a);
    m.def("_vacios", &vacios, "ruta"_a);

    // Gives a count of unanswered pieces, so 0 means complete, whereas `duka_horas` and
    // `duka_minutos` report that with True.
    m.def("_duka_lote", &duka_lote, "ruta"_a, "filas"_a, "trozos"_a, "aviso"_a, "texto"_a);
    m.def("duka_horas", &duka_horas, "sim"_a, "clase"_a, "aviso"_a);
    m.def("duka_minutos", &duka_minutos, "sim"_a, "clase"_a, "anos"_a, "aviso"_a);
    m.def("binance", &binance, "sim"_a, "v"_a, "anos"_a, "aviso"_a);
    m.def("yahoo", &yahoo, "sim"_a, "clase"_a, "v"_a, "aviso"_a);
    m.def("tarea", &tarea, "args"_a);
}
