/*
 * Turns a raw request into the typed input of a build: distinct ids, criteria with defaults and
 * limits, and the series that could be loaded. Series and ids grow side by side, so a place in one
 * is the same place in the other, and obligatory ids are translated into such places. The criteria
 * are read before the series are loaded: a bad option raises for the whole request, while a series
 * that fails is noted among the errors.
 */
#include "cartera/encargo.hpp"

#include <algorithm>

#include "cartera/medidas.hpp"
#include "cartera/series.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::cartera {
namespace {

constexpr int MAX_N_POR_DEFECTO = 4;
constexpr int MENOR_MAX_N = 2;
constexpr int MAYOR_MAX_N = 10;
constexpr double MAX_CORR_POR_DEFECTO = 0.5;
constexpr py::ssize_t LARGO_DEL_ERROR = 160;

/// The ids under `clave`, each at its first place.
py::list ids_distintos(py::handle peticion, const char* clave) {
    // Dictionary keys are unique and keep their insertion order: b, a, b gives b, a. The ids must
    // therefore be hashable.
    return py::list(py::dict().attr("fromkeys")(o_bien(obtener(peticion, clave), py::list())));
}

nucleo::Medida leer_objetivo(py::handle pedido) {
    for (const Objetivo& objetivo : OBJETIVOS) {
        if (es_texto(pedido, clave_de(objetivo.medida))) return objetivo.medida;
    }
    // An unknown or missing objective is not an error.
    return OBJETIVOS.front().medida;
}

/// Limited while it is still the interpreter's integer, which may be of any size.
std::size_t leer_max_n(py::handle pedido) {
    if (!a_bool(pedido)) return MAX_N_POR_DEFECTO;
    // 1 becomes 2 and 50 becomes 10, but 0 never gets this far: it counts as false and takes the
    // default of 4.
    return a_entero(std::clamp<py::object>(int_de(pedido), py::int_(MENOR_MAX_N), py::int_(MAYOR_MAX_N)));
}

double leer_max_corr(py::handle pedido) {
    // Only null means the default here; a limit of 0 is kept as asked.
    return pedido.is_none() ? MAX_CORR_POR_DEFECTO : a_real(pedido);
}

void cargar(Encargo& encargo, py::handle id) {
    // Unpacking and conversion come before anything is stored, so an id that fails there leaves
    // series and ids equally long.
    const auto [de_pandas, corte] = desempacar<2>(modulo("cartera").attr("serie")(id));
    encargo.series.push_back(a_serie(de_pandas));
    encargo.ids.push_back(py::reinterpret_borrow<py::object>(id));
    encargo.cortes[id] = corte;
}

}  // namespace

py::dict etiquetas_de_objetivos() {
    py::dict etiquetas;
    for (const auto& [medida, etiqueta] : OBJETIVOS) etiquetas[clave_de(medida)] = etiqueta;
    return etiquetas;
}

Encargo preparar(py::handle peticion) {
    Encargo encargo;
    encargo.inicio = ahora();
    const py::list pedidos = ids_distintos(peticion, "ids");
    encargo.modo = o_bien(obtener(peticion, "pesos"), "iguales"_s);
    encargo.criterios = {.objetivo = leer_objetivo(obtener(peticion, "objetivo")),
                         .max_n = leer_max_n(obtener(peticion, "max_n")),
                         .max_corr = leer_max_corr(obtener(peticion, "max_corr")),
                         .ponderacion = a_ponderacion(encargo.modo)};
    for (const py::handle id : pedidos) {
        if (const py::object error = capturar([&] { cargar(encargo, id); }, PyExc_BaseException)) {
            encargo.errores[id] = cortar(py::repr(error), LARGO_DEL_ERROR);
        }
    }
    return encargo;
}

nucleo::Puestos obligatorias(py::handle peticion, const Encargo& encargo) {
    nucleo::Puestos puestos;
    for (const py::handle id : ids_distintos(peticion, "obligatorias")) {
        const auto hallado = std::ranges::find_if(encargo.ids, [&](py::handle otro) { return otro.equal(id); });
        // An id without a series is skipped silently. With x, y, z loaded, obligatory z and q give
        // just the place 2.
        if (hallado != encargo.ids.end()) puestos.push_back(hallado - encargo.ids.begin());
    }
    return puestos;
}

}  // namespace vardelo::cartera
