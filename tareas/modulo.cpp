/*
 * Builds the Python module `tareas` from the records, the process control and the file lock. The
 * functions are bound straight to their C++ counterparts, and the defaults given here are what
 * Python callers get when they leave an argument out.
 */
#include "comun/nucleo/sistema.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "tareas/fichas.hpp"
#include "tareas/guarda.hpp"
#include "tareas/procesos.hpp"

using namespace vardelo;
using namespace vardelo::tareas;

PYBIND11_MODULE(tareas, m) {
    const DefinicionDeModulo definicion;
    m.doc() =
        "Vardelo · tareas en segundo plano (generador, examinador, robustez, flujos, carteras, descargas).\n"
        "\n"
        "Funciona igual en macOS y en Windows: cada tarea es el mismo programa arrancado con «--tarea <nombre> …» "
        "y deja un archivo con su\n"
        "número de proceso en la carpeta de tareas. Así se sabe si sigue viva sin depender de comandos del sistema.\n";

    enlazar(m, {"rutas"});
    // The entry script sits one folder above the module's. `orden` reads this attribute at each
    // launch, so a value replaced from Python takes effect.
    m.attr("ENTRADA") = str_de_ruta(carpeta_del_modulo(m).parent_path() / "principal.py");

    m.def("_orden", &orden, "nombre"_a, "args"_a);
    m.def("_ficha", &ficha, "clave"_a);
    // With the defaults the output goes to a log named after the key, and the call returns without
    // waiting.
    m.def("lanzar", &lanzar, "clave"_a, "nombre"_a, "args"_a = py::tuple(), "log"_a = py::none(), "esperar"_a = false,
          "salida"_a = py::none(),
          "Arranca una tarea. clave: nombre único (p. ej. «generar», «robustez»). Devuelve el proceso.");
    m.def("registrar_propia", &registrar_propia, "clave"_a, "nombre"_a, "args"_a = py::tuple(),
          "Una tarea que se arranca sola (sin lanzar) se apunta para que la interfaz la vea.");
    m.def("info", &info, "clave"_a);
    m.def("viva", &viva, "clave"_a);
    m.def("pid_vivo", &pid_vivo, "pid"_a);

    m.def("parar", &parar, "clave"_a);
    m.def("parar_todas", &parar_todas);
    m.def("prioridad_baja", &sistema::bajar_prioridad, "Que las búsquedas no frenen el ordenador.");

    // `module_local` keeps the binding of this type inside this module. Both methods return None:
    // `with ... as x` leaves `x` as None, and an exception from the block goes on to the caller.
    py::class_<Guarda>(m, "_Guarda", py::module_local())
        .def("__enter__", &Guarda::entrar)
        .def("__exit__", &Guarda::salir);
    m.def(
        "candado", [](py::handle ruta) { return Guarda(ruta); }, "ruta"_a,
        "Candado de archivo entre procesos (macOS, Linux y Windows).");
}
