#include "cartera/candidatas.hpp"

#include "cartera/motor.hpp"
#include "comun/python/archivadas.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::cartera {
namespace {

constexpr py::ssize_t LARGO_DE_LA_REGLA = 160;

/// A later record replaces an earlier one of the same id, and the bank comes last.
py::dict estrategias_por_id() {
    py::dict estrategias;
    recorrer_archivadas(a_ruta(motor().attr("BASE")) / ARCHIVO_DE_PROBADAS,
                        [&](py::handle id, py::handle registro) { estrategias[id] = registro; });
    for (const py::handle registro : py::iter(motor().attr("leer_banco")())) {
        estrategias[py::object(registro["id"])] = registro;
    }
    return estrategias;
}

/// A map inside a record; an empty one when it is absent or null.
py::object apartado(py::handle registro, const char* clave) {
    return o_bien(obtener(registro, clave), py::dict());
}

py::object resultados_de(py::handle id, py::handle resultados) {
    return resultados.attr("get")(id, py::dict());
}

/// An exam in the record itself decides alone, even a failed one.
bool aprobada(py::handle id, py::handle registro, py::handle resultados) {
    py::object examen = apartado(registro, "examen");
    if (!a_bool(examen)) examen = apartado(resultados_de(id, resultados), "examen");
    return a_bool(obtener(examen, "aprobado"));
}

py::dict candidata(py::handle id, py::handle registro, py::handle resultados) {
    py::dict ficha("id"_a = id);
    for (const char* clave : {"mercado", "tf", "lado"}) ficha[clave] = py::object(registro[clave]);
    ficha["regla"] = cortar(obtener(apartado(registro, "reglas"), "entrada", py::str()), LARGO_DE_LA_REGLA);
    ficha["bot"] = false;
    ficha["pro"] = obtener(apartado(resultados_de(id, resultados), "pro"), "veredicto");
    ficha["ciegas"] = obtener(registro, "ciegas");
    return ficha;
}

}  // namespace

py::list candidatas() {
    const py::dict estrategias = estrategias_por_id();
    const py::object resultados = motor().attr("leer")(motor().attr("RESULTADOS"), py::dict());
    py::list lista;
    for (const auto& [id, registro] : estrategias) {
        if (aprobada(id, registro, resultados)) lista.append(candidata(id, registro, resultados));
    }
    lista.attr("sort")("key"_a = modulo("operator").attr("itemgetter")("id"));
    return lista;
}

}  // namespace vardelo::cartera
