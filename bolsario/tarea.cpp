/*
 * Runs one background order taken from a list of words. A download goes its own way, at low
 * priority and with its errors let out. The other orders produce a dictionary that is written as
 * JSON to the result file, and an error on that path becomes a dictionary of the same shape.
 */
#include "bolsario/tarea.hpp"

#include "bolsario/conexion.hpp"
#include "bolsario/contratos.hpp"
#include "bolsario/descarga.hpp"
#include "comun/nucleo/sistema.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/json.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::bolsario {
namespace {

constexpr py::ssize_t LARGO_DE_ERROR = 300;

/// A missing word is the empty text.
py::object palabra(const py::list& palabras, std::size_t cual) {
    return cual < palabras.size() ? py::object(palabras[cual]) : py::object(py::str());
}

py::dict fracaso(const py::str& texto) {
    return py::dict("ok"_a = false, "texto"_a = cortar(texto, LARGO_DE_ERROR));
}

py::dict responder(const py::list& palabras) {
    const py::object orden = palabra(palabras, 0);
    // A missing or empty word becomes 0 first, because the integer conversion would raise on an
    // empty text.
    const py::object puerto = int_de(o_bien(palabra(palabras, 1), py::int_(0)));
    if (es_texto(orden, "probar")) return probar(puerto);
    if (es_texto(orden, "buscar")) return buscar(palabra(palabras, 2), puerto);
    return fracaso("Orden desconocida");
}

/// Each process has its own temporary file, so two tasks at once cannot mix their answers.
void dejar_respuesta(const py::dict& respuesta) {
    const std::string sufijo = '.' + std::to_string(sistema::pid_propio()) + std::string(SUFIJO_TEMPORAL);
    reemplazar_archivo(a_ruta(modulo("bolsario").attr("RESULTADO")), bytes_json(respuesta, FormaJson::utf8), sufijo);
}

}  // namespace

void tarea(py::handle args) {
    const py::list palabras = list_de(args);
    if (es_texto(palabra(palabras, 0), "descargar")) {
        modulo("tareas").attr("prioridad_baja")();
        // Indexed directly and not through `palabra`: a download without its JSON raises here.
        descargar(modulo("json").attr("loads")(palabras[1]));
        return;
    }
    py::dict respuesta;
    // The port is converted inside the capture too, so a word that is not a number still gets an
    // answer.
    if (const py::object error = capturar([&] { respuesta = responder(palabras); })) {
        respuesta = fracaso(py::str(error));
    }
    dejar_respuesta(respuesta);
}

}  // namespace vardelo::bolsario
