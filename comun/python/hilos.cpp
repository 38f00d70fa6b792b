#include "comun/python/hilos.hpp"

#include "comun/python/errores.hpp"

namespace vardelo {

void repartir(int hilos, const py::list& encargos, const Trabajo& trabajo, Turno turno, const Recogida& recoger) {
    const py::module_ futuros = modulo("concurrent.futures");
    const py::object grupo = futuros.attr("ThreadPoolExecutor")(hilos);
    const py::cpp_function funcion(trabajo);
    con_cierre(
        [&] {
            const py::dict indices;
            for (const py::handle encargo : encargos) {
                const py::object futuro = grupo.attr("submit")(funcion, encargo);
                indices[futuro] = indices.size();
            }
            const py::object cola =
                turno == Turno::en_orden ? py::object(indices) : futuros.attr("as_completed")(indices);
            for (const py::handle futuro : py::iter(cola)) {
                if (!recoger(indices[futuro].cast<std::size_t>(), futuro.attr("result")())) break;
            }
        },
        [&] { grupo.attr("shutdown")("cancel_futures"_a = true); });
}

}  // namespace vardelo
