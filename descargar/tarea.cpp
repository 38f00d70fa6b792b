/*
 * Runs a list of download jobs one after another and reports their progress and errors through a
 * shared status record. `tarea` parses the arguments, `correr` hands each id to the function of
 * its source, and `queja_de` turns an unsuccessful outcome into a line for the record. A caught
 * failure is noted and the next job still runs.
 */
#include "descargar/tarea.hpp"

#include <algorithm>

#include "comun/python/errores.hpp"
#include "comun/python/estado.hpp"
#include "comun/python/valores.hpp"
#include "descargar/binance.hpp"
#include "descargar/dukascopy.hpp"
#include "descargar/nucleo/catalogo.hpp"
#include "descargar/yahoo.hpp"

namespace vardelo::descargar {
namespace {

using nucleo::Id;

constexpr double ANOS_POR_DEFECTO = 2.0;
constexpr py::ssize_t LARGO_DE_UN_ERROR = 160;

/// The valid ids of the list. Dukascopy is the slow source, so its jobs go last.
std::vector<Id> trabajos_de(py::handle lista) {
    std::vector<Id> trabajos;
    for (const py::handle texto : lista.attr("split")(",")) {
        // Invalid ids are skipped silently and do not count towards the total; a repeated id runs
        // twice.
        if (auto id = nucleo::leer_id(a_texto(texto))) trabajos.push_back(std::move(*id));
    }
    // Stable, so that within each group the jobs keep the order in which they were asked for.
    std::ranges::stable_partition(trabajos, [](const Id& id) { return id.fuente != "duka"; });
    return trabajos;
}

py::object correr(const Id& id, py::handle anos, py::handle aviso) {
    const py::str sim(id.simbolo);
    const py::str clase(id.clase);
    const py::str velas(id.velas);
    if (id.fuente == "binance") return binance(sim, velas, anos, aviso);
    if (id.fuente == "yahoo") return yahoo(sim, clase, velas, aviso);
    // What is left is "duka", for which `leer_id` admits only "1h" and "1m". The years apply to
    // its minutes and to Binance; the other jobs do not take them.
    return id.velas == "1h" ? duka_horas(sim, clase, aviso) : duka_minutos(sim, clase, anos, aviso);
}

/// The line for the status record, unless the job completed.
std::optional<py::object> queja_de(const Id& id, py::handle anos, py::handle aviso) {
    py::object resultado;
    if (const py::object error = capturar([&] { resultado = correr(id, anos, aviso); })) {
        const std::string texto = nucleo::id_de(id.fuente, id.clase, id.simbolo, id.velas);
        // The error's text can be long, so the line is cut before it reaches the record.
        return cortar("{}: {!r}"_s.format(texto, error), LARGO_DE_UN_ERROR);
    }
    // Only the object `True` means completed; any other result becomes a complaint, with its own
    // reason or the default one.
    if (resultado.is(py::bool_(true))) return std::nullopt;
    const py::object motivo = o_bien(resultado, "la fuente no respondió (se retomará la próxima vez)"_s);
    return "{} {}: {}"_s.format(id.simbolo, id.velas, motivo);
}

}  // namespace

void tarea(py::handle args) {
    modulo("tareas").attr("prioridad_baja")();
    const py::list palabras = list_de(args);
    // With no arguments there are no jobs, but the record is still opened and closed.
    const std::vector<Id> trabajos = palabras.empty() ? std::vector<Id>() : trabajos_de(palabras[0]);
    const py::float_ anos(palabras.size() > 1 ? a_real(palabras[1]) : ANOS_POR_DEFECTO);

    const EstadoDeDescarga estado(trabajos.size());
    // The callback holds its own copy of `estado`, so it does not depend on this local variable if
    // Python code keeps it.
    const py::cpp_function aviso([estado](py::handle t) { estado.avisar(t); });
    for (const Id& id : trabajos) {
        if (const auto queja = queja_de(id, anos, aviso)) estado.anotar_error(*queja);
        estado.contar();
        // The empty text clears the last notice of the finished job.
        estado.avisar(py::str());
    }
    estado.cerrar();
}

}  // namespace vardelo::descargar
