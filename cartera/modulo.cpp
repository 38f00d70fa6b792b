/*
 * Defines the `cartera` Python module: its help text, the modules it binds as attributes, its
 * constants and its functions. Some of these attributes are also read back by the C++ code at each
 * use, so they are part of how the program works and not just a convenience for Python callers.
 */
#include "cartera/candidatas.hpp"
#include "cartera/construccion.hpp"
#include "cartera/encargo.hpp"
#include "cartera/medidas.hpp"
#include "cartera/series.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"

using namespace vardelo;
using namespace vardelo::cartera;

// This name must be the one the module is imported by; the C++ code also looks up `cartera` by it
// to reach its own attributes.
PYBIND11_MODULE(cartera, m) {
    const DefinicionDeModulo definicion;
    m.doc() =
        "Vardelo · constructor de carteras · combina estrategias poco correlacionadas.\n"
        "\n"
        "· Cada estrategia da una serie de resultados diarios, de su backtest de selección y a ciegas, sin la "
        "reserva.\n"
        "· Las series se comparan en su periodo común, con sus correlaciones diarias y semanales.\n"
        "· El constructor añade cada vez la estrategia que más mejora el objetivo sin pasar del límite de "
        "correlación,\n"
        "  con pesos iguales o inversos a la volatilidad.\n"
        "· La cartera se reequilibra a diario y no usa apalancamiento.\n"
        "\n"
        "Tarea: cartera <peticion.json> <resultado.json>";

    enlazar(m, {"json", "os", "sys", "time"});
    m.attr("np") = modulo("numpy");
    m.attr("pd") = modulo("pandas");
    // `motor()` reads this attribute at each call, so rebinding it changes which engine the C++
    // code uses.
    m.attr("G") = modulo("generador");
    enlazar(m, {"rutas", "tareas"});
    m.attr("Q") = modulo("robustez");

    m.attr("CARPETA") = modulo("rutas").attr("CARTERAS");
    m.attr("CACHE") = str_de_ruta(carpeta("CARTERAS") / "series_cache.json");
    // Built from the same array that reads the request, so the labels on offer and the accepted
    // objectives agree.
    m.attr("OBJETIVOS") = etiquetas_de_objetivos();

    m.def("candidatas", &candidatas,
          "Las aprobadas en el examen (banco y archivo de probadas): ID, mercado, temporalidad y veredicto de "
          "robustez.");
    // `preparar` fetches series through this attribute instead of calling the C++ function, so a
    // replacement set on the module takes effect there too.
    m.def("serie", &serie, "ident"_a,
          "Resultado diario de la estrategia (rendimiento simple sobre su capital), del inicio del backtest al inicio "
          "de la reserva.");

    // These argument names can be used as keywords from Python, so renaming one breaks such calls.
    m.def("medidas", &medidas, "r"_a);
    m.def("pesos_de", &pesos_de, "df"_a, "modo"_a);
    m.def("combinar", &combinar, "df"_a, "modo"_a);
    m.def("valor", &valor, "m"_a, "objetivo"_a);

    m.def("construir", &construir, "p"_a,
          "p: ids (candidatas), max_n, max_corr, objetivo, pesos ('iguales'|'volatilidad'), obligatorias (ids que "
          "entran sí o sí).");
    m.def("tarea", &tarea, "args"_a);
}
