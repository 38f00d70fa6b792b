/*
 * Reads and writes the JSON lists of piece keys that sit beside a market file, as C++ sets for the
 * jobs and as a Python set for `_vacios`.
 */
#include "descargar/listas.hpp"

#include "comun/python/errores.hpp"
#include "comun/python/json.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::descargar {
namespace {

py::set elementos(py::handle ruta, std::string_view sufijo) {
    return intentar([&] { return py::set(leer_json(con_sufijo(a_ruta(ruta), sufijo))); }).value_or(py::set());
}

}  // namespace

nucleo::Claves leer_lista(const Ruta& ruta, std::string_view sufijo) {
    nucleo::Claves claves;
    for (const py::handle clave : elementos(str_de_ruta(ruta), sufijo)) {
        // An element that is not text cannot be a piece's key, so it is skipped and the others are
        // kept.
        if (py::isinstance<py::str>(clave)) claves.insert(a_texto(clave));
    }
    return claves;
}

std::string bytes_de_lista(const nucleo::Claves& claves) {
    py::list textos;
    for (const std::string& clave : claves) textos.append(str_de(clave));
    return bytes_json(textos, FormaJson::ascii);
}

py::set vacios(py::handle ruta) {
    return elementos(ruta, VACIOS);
}

}  // namespace vardelo::descargar
