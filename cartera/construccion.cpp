/*
 * Builds a portfolio in steps: prepare the request, refuse it if its series cannot be combined,
 * study them, choose among them and turn the choice into a record. The task wraps this for another
 * process: it reads the request from one file and writes the record to another, whether the build
 * succeeded or raised.
 */
#include "cartera/construccion.hpp"

#include "cartera/encargo.hpp"
#include "cartera/motor.hpp"
#include "cartera/resultado.hpp"
#include "comun/nucleo/fechas.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/json.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::cartera {
namespace {

constexpr std::int64_t DIAS_COMUNES_MINIMOS = 120;
constexpr py::ssize_t LARGO_DEL_TEXTO_DE_ERROR = 300;

/// Why no portfolio can be made of these series, if none can.
std::optional<std::string> impedimento(std::span<const nucleo::Serie> series) {
    if (series.size() < 2) return "Hacen falta al menos dos estrategias con datos.";
    const auto [desde, hasta] = periodo_comun(series);
    // A span of exactly 120 days passes and 119 does not. A period that ends before it starts
    // gives a negative span, so it is refused here too.
    if (hasta - desde >= DIAS_COMUNES_MINIMOS) return std::nullopt;
    return "El periodo común es demasiado corto (" + fecha_iso(desde) + " → " + fecha_iso(hasta) + ").";
}

}  // namespace

py::dict construir(py::handle peticion) {
    const Encargo encargo = preparar(peticion);
    if (const auto texto = impedimento(encargo.series)) {
        return py::dict("ok"_a = false, "texto"_a = *texto, "errores"_a = encargo.errores);
    }
    const nucleo::Puestos iniciales = obligatorias(peticion, encargo);
    // The interpreter lock is released for this and the next step, so the work inside must not
    // touch Python objects. The obligatory ids are compared as Python objects, hence before it.
    const auto estudio = sin_gil([&] { return nucleo::estudiar(encargo.series, atender_senales); });
    const auto elegida = sin_gil([&] { return elegir(estudio, encargo.criterios, iniciales, atender_senales); });
    return resultado(encargo, estudio, elegida);
}

void tarea(py::handle args) {
    modulo("tareas").attr("prioridad_baja")();
    const py::object peticion = leer_json(a_ruta(args[py::int_(0)]));
    py::dict registro;
    if (const py::object error = capturar([&] { registro = construir(peticion); }, PyExc_BaseException)) {
        // The failed call assigned nothing, so `registro` is still empty here.
        registro["ok"] = false;
        registro["texto"] = cortar("Error: {!r}"_s.format(error), LARGO_DEL_TEXTO_DE_ERROR);
    }
    registro["peticion"] = peticion;
    motor().attr("escribir")(args[py::int_(1)], registro);
    imprimir(registro["texto"]);
}

}  // namespace vardelo::cartera
