/*
 * Builds the Python module: a set of constants worked out on import, then the functions, each
 * bound straight to its C++ counterpart. No logic lives here, but the attribute names, function
 * names and argument names are what Python callers depend on.
 */
#include "comun/python/anfitrion.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/registros.hpp"
#include "comun/python/valores.hpp"
#include "tomavela/deteccion.hpp"
#include "tomavela/exportacion.hpp"
#include "tomavela/importacion.hpp"
#include "tomavela/relojes.hpp"
#include "tomavela/servidores.hpp"
#include "tomavela/terminales.hpp"

using namespace vardelo;
using namespace vardelo::tomavela;

PYBIND11_MODULE(tomavela, m) {
    // Lives until the end of the body, so it spans the attributes and bindings below.
    const DefinicionDeModulo definicion;
    m.doc() = "Vardelo · importa las velas de MetaTrader 5 y las pasa de la hora de cada servidor a UTC.";

    // These are computed once, on import. The paths among them therefore keep the value of that
    // moment, even if the folders they derive from change later.
    m.attr("SCRIPT") = "Vardelo_Exportar";
    m.attr("CARPETA_SCRIPT") = str_de_ruta(carpeta_del_script(m));
    m.attr("FUENTES") = str_de_ruta(ruta_de_fuentes());
    m.attr("SERVIDORES") = str_de_ruta(carpeta("USUARIO") / "servidores_mt5.json");
    m.attr("TF") = tabla_de_tf();
    m.attr("DIVISAS") = tabla_de_divisas();
    m.attr("INDICES_EEUU") = patron_de_indices();
    m.attr("REFERENCIAS") = tabla_de_referencias();

    m.def("instalaciones", &instalaciones, "Carpetas MQL5 de las instalaciones de MetaTrader 5 de este ordenador.");
    m.def("instalar_script", &instalar_script,
          "Copia el script (código y compilado) a todas las instalaciones. "
          "Devuelve las carpetas donde se ha instalado.");
    m.def("exportados", &exportados,
          "Los archivos que ha dejado el script, con su información (para la lista de la interfaz).");
    m.def("cabecera", &cabecera, "ruta"_a);
    m.def("clase_de", &clase_de, "c"_a);

    m.def("_verano", &verano, "utc"_a, "regla"_a);
    // The names given with `_a` are keywords for Python callers, so renaming one breaks calls such
    // as `a_utc(t_srv=..., w=..., regla=...)`. `diario` may be left out.
    m.def("a_utc", &a_utc, "t_srv"_a, "w"_a, "regla"_a, "diario"_a = false);
    m.def("describir", &describir, "srv"_a);
    m.def("ancla_ny", &ancla_ny, "simbolo"_a, "clase"_a);
    m.def("detectar", &detectar, "t_srv"_a, "ancla"_a);
    m.def("_binance", &binance, "par"_a, "meses"_a);
    m.def("detectar_referencia", &detectar_referencia, "t_srv"_a, "cierres"_a, "par"_a);

    // Without `manual`, `importar` receives None rather than an empty dict.
    m.def("importar", &importar, "rutas_csv"_a, "manual"_a = py::none());
    m.def("_leer", &leer, "p"_a, "defecto"_a);
    m.def("_guardar", &guardar, "p"_a, "d"_a);
}
