/*
 * Asks the interpreter for the host's folders and a module's `__file__`, and turns them into
 * native paths; an engine instant becomes a date by way of its day.
 */
#include "comun/python/anfitrion.hpp"

#include "comun/nucleo/fechas.hpp"
#include "comun/nucleo/mercados.hpp"
#include "comun/python/valores.hpp"

namespace vardelo {

Ruta carpeta(const char* nombre) {
    return a_ruta(modulo("rutas").attr(nombre));
}

Ruta carpeta_del_modulo(const py::module_& m) {
    // `__file__` may be relative, so the path is made absolute before its parent is taken.
    return std::filesystem::absolute(a_ruta(m.attr("__file__"))).lexically_normal().parent_path();
}

Ruta ruta_de_mercado(std::string_view base, std::string_view velas) {
    return carpeta(es_de_minutos(velas) ? "MINUTOS" : "MERCADOS") / con_sufijo(ruta_de(base), ".csv");
}

std::string fecha_del_instante(py::handle nanosegundos) {
    return fecha_iso(dia_del_instante(a_entero(nanosegundos)));
}

}  // namespace vardelo
