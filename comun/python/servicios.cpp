/*
 * Builds service addresses from environment settings and extracts text from ZIP data in memory.
 */
#include "comun/python/servicios.hpp"

#include "comun/python/errores.hpp"
#include "comun/python/valores.hpp"

namespace vardelo {

py::str direccion_de(Servicio servicio, std::string_view camino) {
    const py::object ajuste = obtener(modulo("os").attr("environ"), servicio.variable);
    // A variable set to the empty text counts as unset. Trailing slashes go because `camino`
    // brings its own: `host/` and `/a` give `host/a`.
    return o_bien(ajuste, py::str(servicio.por_defecto)).attr("rstrip")("/") + str_de(camino);
}

std::string primer_miembro(py::handle zip) {
    const py::object archivo = modulo("zipfile").attr("ZipFile")(modulo("io").attr("BytesIO")(zip));
    const py::list nombres = archivo.attr("namelist")();
    if (nombres.empty()) fallar(PyExc_IndexError, "el archivo ZIP está vacío");
    return a_texto(archivo.attr("read")(nombres[0]).attr("decode")("utf-8"));
}

}  // namespace vardelo
