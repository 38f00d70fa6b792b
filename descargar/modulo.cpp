#include "comun/python/anfitrion.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "descargar/red.hpp"

using namespace vardelo;
using namespace vardelo::descargar;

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

    m.attr("ESTADO") = str_de_ruta(carpeta("USUARIO") / "descarga.json");
    m.attr("UA") = py::dict("User-Agent"_a = "Mozilla/5.0 (Vardelo)");
    m.attr("_SSL") = contexto_ssl();

    m.def("_contexto_ssl", &contexto_ssl);
    m.def("bajar", &bajar, "url"_a, "intentos"_a = 4, "espera"_a = 4, "tiempo"_a = 60);
}
