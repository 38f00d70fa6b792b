/*
 * Turns the fixed tables of `nucleo` into Python objects: two dictionaries that become module
 * attributes, and a flat list of records that `catalogo` rebuilds on each call so that it reflects
 * the files present.
 */
#include "descargar/catalogo.hpp"

#include "comun/nucleo/mercados.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/valores.hpp"
#include "descargar/nucleo/catalogo.hpp"

namespace vardelo::descargar {

py::dict tabla_de_mercados() {
    py::dict tabla;
    for (const nucleo::Clase& clase : nucleo::clases()) {
        py::list filas;
        for (const auto& [simbolo, nombre] : clase.mercados) {
            filas.append(py::make_tuple(simbolo, nombre, clase.fuente.nombre));
        }
        tabla[str_de(clase.nombre)] = filas;
    }
    return tabla;
}

py::dict tabla_de_velas() {
    py::dict tabla;
    for (const auto& [nombre, velas] : nucleo::fuentes()) tabla[str_de(nombre)] = py::tuple(py::cast(velas));
    return tabla;
}

bool id_valido(py::handle i) {
    // The part count is tested before the parse, so text with a missing or an extra colon is
    // refused without reaching `leer_id`.
    return py::len(i.attr("split")(":")) == 4 && nucleo::leer_id(a_texto(i));
}

py::list catalogo() {
    // Both folders are listed once and pooled, so each record below costs a set lookup instead of
    // a file check. A record matches only if `nombre_base` spells the name just as the file on
    // disk does.
    std::set<std::string> presentes = nucleo::bases_en(carpeta("MERCADOS"));
    presentes.merge(nucleo::bases_en(carpeta("MINUTOS")));
    py::list registros;
    for (const auto& [clase, fuente, mercados] : nucleo::clases()) {
        for (const auto& [simbolo, nombre] : mercados) {
            for (const std::string_view velas : fuente.velas) {
                registros.append(py::dict("id"_a = nucleo::id_de(fuente.nombre, clase, simbolo, velas),
                                          "clase"_a = clase, "sim"_a = simbolo, "nombre"_a = nombre,
                                          "fuente"_a = fuente.nombre, "velas"_a = velas,
                                          "descargado"_a = presentes.contains(nombre_base(clase, simbolo, velas))));
            }
        }
    }
    return registros;
}

}  // namespace vardelo::descargar
