/*
 * Starts tasks as child processes and stops them by way of their records. `lanzar` builds the
 * command with `orden`, starts it through Python's `subprocess` and notes the process id under the
 * key. `parar` and `parar_todas` later find the process through that note, not through the `Popen`
 * object, so a different process can do the stopping.
 */
#include "tareas/procesos.hpp"

#include "comun/nucleo/sistema.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "tareas/fichas.hpp"

namespace vardelo::tareas {
namespace {

py::object arrancar(const py::list& linea, py::handle salida) {
    const py::module_ subprocess = modulo("subprocess");
    const sistema::Arranque arranque = sistema::arranque_de_tareas();
    // Errors join the normal output in the same stream, and the child reads nothing from the
    // launcher's input.
    return subprocess.attr("Popen")(linea, "stdin"_a = subprocess.attr("DEVNULL"), "stdout"_a = salida,
                                    "stderr"_a = subprocess.attr("STDOUT"), "cwd"_a = str_de_ruta(carpeta("USUARIO")),
                                    "start_new_session"_a = arranque.sesion_nueva,
                                    "creationflags"_a = arranque.banderas_de_creacion);
}

/// The child keeps a handle of its own on the log; the launcher's is closed at once.
py::object arrancar_con_log(const py::list& linea, const Ruta& log) {
    // Opened for appending, so the output of earlier runs under the same log stays.
    const py::object archivo = modulo("io").attr("open")(str_de_ruta(log), "a", "encoding"_a = "utf-8");
    py::object proceso;
    con_cierre([&] { proceso = arrancar(linea, archivo); }, [&] { archivo.attr("close")(); });
    return proceso;
}

}  // namespace

py::list orden(py::handle nombre, py::handle args) {
    py::list linea;
    linea.append(modulo("sys").attr("executable"));
    // A frozen application is its own executable. Otherwise the interpreter needs the script too,
    // as in `python -u principal.py --tarea robustez 7`.
    if (!a_bool(modulo("rutas").attr("CONGELADO"))) {
        // Unbuffered output reaches the log as it is printed, not when a buffer fills.
        linea.append("-u");
        linea.append(modulo("tareas").attr("ENTRADA"));
    }
    linea.append("--tarea");
    linea.append(nombre);
    return linea + palabras(args);
}

py::object lanzar(py::handle clave, py::handle nombre, py::handle args, py::handle log, py::handle esperar,
                  py::handle salida) {
    // Turned into a list once, because both the command line and the record need it and `args` may
    // be an iterator.
    const py::list textos = palabras(args);
    const py::list linea = orden(nombre, textos);
    const Ruta ruta_del_log = a_bool(log) ? a_ruta(log) : archivo_de_tarea("REGISTROS", clave, ".log");
    py::object proceso = salida.is_none() ? arrancar_con_log(linea, ruta_del_log) : arrancar(linea, salida);
    // Recorded before the wait, so that others can see and stop the task while this call blocks.
    apuntar(clave, proceso.attr("pid"), nombre, textos);
    if (a_bool(esperar)) proceso.attr("wait")();
    return proceso;
}

bool parar(py::handle clave) {
    const py::object registro = info(clave);
    if (registro.is_none()) return false;
    // The interpreter lock is released meanwhile, so other Python threads can run.
    if (const auto pid = a_pid(registro["pid"])) sin_gil([&] { sistema::parar_proceso(*pid); });
    return true;
}

void parar_todas() {
    // Listed whole first, because looking a task up may delete its record.
    const std::vector<Ruta> entradas(std::filesystem::directory_iterator(carpeta("TAREAS")), {});
    for (const Ruta& entrada : entradas) {
        std::string nombre = texto_de(entrada.filename());
        if (!nombre.ends_with(EXTENSION_DE_FICHA)) continue;
        // "robustez.json" gives back the key "robustez".
        nombre.resize(nombre.size() - EXTENSION_DE_FICHA.size());
        parar(str_de_ruta(ruta_de(nombre)));
    }
}

}  // namespace vardelo::tareas
