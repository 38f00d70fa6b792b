// The file lock as a context manager.
#pragma once

#include "comun/nucleo/candado.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo::tareas {

/// Every entry opens the lock file anew, so even threads that share one guard take turns.
class Guarda {
public:
    explicit Guarda(py::handle ruta);

    void entrar();
    void salir(const py::args& error_del_bloque);

private:
    Ruta ruta_;
    std::optional<Candado> tomado_;
};

}  // namespace vardelo::tareas
