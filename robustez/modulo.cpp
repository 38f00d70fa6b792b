#include "comun/python/interprete.hpp"
#include "robustez/carga.hpp"

using namespace vardelo;
using namespace vardelo::robustez;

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

    modulo("pandas");
    m.attr("G") = modulo("generador");
    m.attr("L") = m.attr("G").attr("L");
    m.attr("rng") = modulo("numpy.random").attr("default_rng")(2026);

    m.def("cargar", &cargar, "ident"_a, "carpeta"_a = py::none());
}
