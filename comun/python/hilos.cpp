/*
 * Runs jobs on a thread pool and brings their futures back through a queue, so that `recoger` runs
 * on the calling thread. The turn decides when a future enters the queue: on submission or on
 * completion. `indices` links each future to its job's position and, once empty, ends the loop.
 */
#include "comun/python/hilos.hpp"

#include "comun/python/errores.hpp"

namespace vardelo {

void repartir(int hilos, const py::list& encargos, const Trabajo& trabajo, Turno turno, const Recogida& recoger) {
    const py::object grupo = modulo("concurrent.futures").attr("ThreadPoolExecutor")(hilos);
    const py::cpp_function funcion(trabajo);
    // Not `as_completed`, which shuffles the jobs that ended before it was called.
    const py::object cola = modulo("queue").attr("SimpleQueue")();
    con_cierre(
        [&] {
            const py::dict indices;
            for (const py::handle encargo : encargos) {
                const py::object futuro = grupo.attr("submit")(funcion, encargo);
                // The size before the insertion is the position: 0 for the first job.
                indices[futuro] = indices.size();
                if (turno == Turno::en_orden) {
                    cola.attr("put")(futuro);
                } else {
                    futuro.attr("add_done_callback")(cola.attr("put"));
                }
            }
            while (!indices.empty()) {
                const py::object futuro = cola.attr("get")();
                // In submission order, the wait for an unfinished job happens in `result`.
                if (!recoger(indices.attr("pop")(futuro).cast<std::size_t>(), futuro.attr("result")())) break;
            }
        },
        [&] { grupo.attr("shutdown")("cancel_futures"_a = true); });
}

}  // namespace vardelo
