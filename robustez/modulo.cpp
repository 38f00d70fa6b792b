/*
 * Publishes the stages to Python as the module `robustez`. Loading it first stores the host's
 * modules and a random generator as attributes, then registers each function with its argument
 * names and defaults. `motor()` and `laboratorio()` read `G` and `L` back from the module at each
 * use, so replacing one of these attributes from Python changes the engine that later calls reach.
 * Functions that work on an `Ensayo` pass through `por_partes`, and the others are bound directly.
 */
#include "comun/python/interprete.hpp"
#include "robustez/carga.hpp"
#include "robustez/ensayo.hpp"
#include "robustez/montecarlo.hpp"
#include "robustez/nucleo/tramos.hpp"
#include "robustez/optimizador.hpp"
#include "robustez/prueba.hpp"
#include "robustez/variantes.hpp"
#include "robustez/walk_forward.hpp"

using namespace vardelo;
using namespace vardelo::robustez;

// This name must match both the library's file name, for Python to import it, and the one that
// `motor()` and `laboratorio()` ask for.
PYBIND11_MODULE(robustez, m) {
    const DefinicionDeModulo definicion;
    m.doc() =
        "Vardelo · robustez profesional.\n"
        "\n"
        "Sobre una estrategia del banco (o del archivo de probadas):\n"
        "  1. OPTIMIZADOR      · rejilla (un parámetro cada vez) o genético (mutaciones + escalada), "
        "con nota = la del generador.\n"
        "  2. WALK-FORWARD     · reoptimiza en cada tramo «dentro» y la prueba en el tramo «fuera» siguiente; "
        "une todos los «fuera».\n"
        "     MATRIZ WF        · repite el Walk-Forward con 4 números de tramos × 4 tamaños de «fuera»; "
        "robusta si hay un bloque 3×3 aprobado.\n"
        "  3. SPP              · permutación de parámetros: cientos de variantes vecinas; "
        "¿gana la mayoría o solo la elegida?\n"
        "     MONTECARLO       · (a) orden de operaciones al azar → caída máxima; "
        "(b) saltarse un 10 % de operaciones; (c) deslizamiento\n"
        "                        extra al azar; (d) precios históricos alterados con ruido "
        "(se repite el backtest entero sobre datos «falsos»).\n"
        "Todo usa los datos SOLO hasta el inicio de la reserva: la reserva queda intacta como prueba final.\n"
        "\n"
        "Tarea: robustez <ID> [rapido]\n";

    enlazar(m, {"json", "os", "time"});
    m.attr("np") = modulo("numpy");
    m.attr("pd") = modulo("pandas");
    m.attr("G") = modulo("generador");
    // Taken from `G` once, at import: replacing `G` afterwards leaves `L` pointing at the earlier
    // object.
    m.attr("L") = m.attr("G").attr("L");
    // Seeded once, at import. Every draw moves it on, so numbers repeat between two processes only
    // if the same draws happen in the same order, and a second call within one process gets new
    // ones.
    m.attr("rng") = modulo("numpy.random").attr("default_rng")(2026);

    m.def("cargar", &cargar, "ident"_a, "carpeta"_a = py::none());
    // The `Ensayo` is filled by position: `x` becomes `genoma`, `mb` becomes `mercados`, and `a`
    // and `z` become `desde` and `hasta`. pybind11 wants a name for every argument once any is
    // named, so a new parameter needs one here too.
    m.def("evaluar", por_partes(&evaluar), "lab"_a, "cfg"_a, "x"_a, "mb"_a, "a"_a, "z"_a);
    m.def("nota", &nota, "m"_a, "min_ops"_a);

    m.def("mutar", &mutar, "x"_a, "n_cambios"_a = py::none());
    m.def("optimizar", por_partes(&optimizar), "lab"_a, "cfg"_a, "x"_a, "mb"_a, "a"_a, "z"_a, "presupuesto"_a = 40,
          "modo"_a = MODO_GENETICO, "min_ops"_a = nucleo::MIN_OPS,
          "Devuelve (mejor genoma, sus medidas, nota, evaluaciones). Siempre incluye el original.");
    // `ta` and `tr` are the same two ends of the span that `evaluar` calls `a` and `z`; keyword
    // callers depend on the difference.
    m.def("walk_forward", por_partes(&walk_forward), "lab"_a, "cfg"_a, "x"_a, "mb"_a, "ta"_a, "tr"_a,
          "tramos"_a = TRAMOS, "fuera"_a = PARTE_FUERA, "presupuesto"_a = 25, "anclado"_a = false);
    m.def("matriz_wf", por_partes(&matriz_wf), "lab"_a, "cfg"_a, "x"_a, "mb"_a, "ta"_a, "tr"_a,
          "presupuesto"_a = PRESUPUESTO_DE_LA_MATRIZ, "tramos"_a = TRAMOS_DE_LA_MATRIZ,
          "fueras"_a = FUERAS_DE_LA_MATRIZ);
    m.def("spp", por_partes(&spp), "lab"_a, "cfg"_a, "x"_a, "mb"_a, "ta"_a, "tr"_a, "n"_a = 120);

    m.def("_caida", &caida, "r"_a);
    // Defaults become Python objects here, at import. With `base` left as None, the verdict is
    // reached without an original return.
    m.def("montecarlo_operaciones", &montecarlo_operaciones, "ops"_a, "anos"_a, "n"_a = SIMULACIONES, "coste"_a = COSTE,
          "base"_a = py::none(),
          "8.000 repeticiones (07/11/2026), por tandas de 1.000: desordenar (caída), saltar un 10 %, "
          "deslizamiento extra y remuestreo.");
    m.def("montecarlo_visual", &montecarlo_visual, "ident"_a, "n"_a = SIMULACIONES, "lineas"_a = 60, "puntos"_a = 120);
    m.def("montecarlo_precios", por_partes(&montecarlo_precios), "lab"_a, "cfg"_a, "x"_a, "mb"_a, "ta"_a, "tr"_a,
          "n"_a = 30, "ruido"_a = RUIDO, "base"_a = py::none());

    // Python callers know `probar` as `main`, so the C++ function can be renamed without affecting
    // them.
    m.def("main", &probar, "ident"_a, "carpeta"_a = py::none(), "rapido"_a = false);
    m.def("tarea", &tarea, "args"_a);
}
