/*
 * Keeps one JSON record for each task key and decides from the process id in it whether the task
 * still runs. `apuntar` writes the record, and `info` reads it, checks the process and clears the
 * record away if it is gone. `viva` goes through `info`, so merely asking can delete a file.
 */
#include "tareas/fichas.hpp"

#include <utility>

#include "comun/python/anfitrion.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/json.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::tareas {
namespace {

Ruta ruta_de_ficha(py::handle clave) {
    return archivo_de_tarea("TAREAS", clave, EXTENSION_DE_FICHA);
}

}  // namespace

Ruta archivo_de_tarea(const char* nombre_de_carpeta, py::handle clave, std::string_view extension) {
    // The key is taken in its text form, so a number can name a task as well as a string.
    return carpeta(nombre_de_carpeta) / con_sufijo(a_ruta(py::str(clave)), extension);
}

py::list palabras(py::handle args) {
    py::list textos;
    for (const py::handle argumento : py::iter(args)) textos.append(py::str(argumento));
    return textos;
}

void apuntar(py::handle clave, py::handle pid, py::handle nombre, py::handle args) {
    // The arguments are stored as text, so objects that JSON cannot hold do not get in the way.
    const py::dict registro("pid"_a = pid, "nombre"_a = nombre, "args"_a = palabras(args), "inicio"_a = ahora());
    escribir_archivo(ruta_de_ficha(clave), bytes_json(registro, FormaJson::ascii));
}

std::optional<sistema::Pid> a_pid(py::handle valor) {
    const py::tuple no_es_un_entero =
        py::make_tuple(py::handle(PyExc_TypeError), py::handle(PyExc_ValueError), py::handle(PyExc_OverflowError));
    const auto numero = intentar([&] { return a_entero(valor); }, no_es_un_entero);
    // The range is checked before the cast, which could otherwise wrap to some other process's
    // number: in 32 bits, 4294967297 would become 1.
    if (!numero || !std::in_range<sistema::Pid>(*numero)) return std::nullopt;
    return static_cast<sistema::Pid>(*numero);
}

py::str ficha(py::handle clave) {
    return str_de_ruta(ruta_de_ficha(clave));
}

void registrar_propia(py::handle clave, py::handle nombre, py::handle args) {
    apuntar(clave, py::int_(sistema::pid_propio()), nombre, args);
}

bool pid_vivo(py::handle pid) {
    const auto numero = a_pid(pid);
    // A value that cannot be a process id counts as a dead process.
    return numero && sistema::proceso_vivo(*numero);
}

py::object info(py::handle clave) {
    // A record that does not parse may be one that is being written right now: it stays.
    const auto registro = intentar([&] { return leer_json(ruta_de_ficha(clave)); });
    if (!registro || !py::isinstance<py::dict>(*registro)) return py::none();
    if (pid_vivo(obtener(*registro, "pid"))) return *registro;
    // With an error code the removal does not throw, for instance when another process has the
    // file open.
    std::error_code ignorado;
    std::filesystem::remove(ruta_de_ficha(clave), ignorado);
    return py::none();
}

bool viva(py::handle clave) {
    return !info(clave).is_none();
}

}  // namespace vardelo::tareas
