/*
 * Holds a file lock between the entry and the exit of a Python `with` block.
 */
#include "tareas/guarda.hpp"

#include <utility>

#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::tareas {

Guarda::Guarda(py::handle ruta) : ruta_(a_ruta(ruta)) {}

void Guarda::entrar() {
    tomado_ = tomar_candado(ruta_);
}

void Guarda::salir(const py::args& /*error_del_bloque*/) {
    // The member is emptied before the release, so a second exit finds nothing to release.
    if (auto candado = std::exchange(tomado_, std::nullopt)) std::move(*candado).soltar();
}

}  // namespace vardelo::tareas
