// Living inside the application's interpreter: setting a module up, the GIL, the console, the clock.
#pragma once

#include "comun/nucleo/candado.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo {

/// First line of every module body. While it lives, documentation texts are kept exactly as
/// given; it also installs the module's error translation.
class DefinicionDeModulo {
public:
    DefinicionDeModulo();

private:
    py::options opciones_;
};

/// `import nombre` at the top of `m`, for each name. A missing one fails the load, not a later call.
void enlazar(const py::module_& m, std::initializer_list<const char*> nombres);

/// Runs native work with the GIL released. `trabajo` must not touch interpreter objects.
template <class Trabajo>
auto sin_gil(Trabajo&& trabajo) {
    const py::gil_scoped_release libre;
    return trabajo();
}

/// Waits for the lock of `ruta` without the GIL, yielding to Ctrl-C.
Candado tomar_candado(const Ruta& ruta);

/// `with cerrojo:`, for one of the interpreter's own locks.
void con_cerrojo(const py::object& cerrojo, const std::function<void()>& cuerpo);

/// `time.sleep`: other threads run meanwhile, and Ctrl-C ends it.
void dormir(double segundos);

/// `time.time`.
double ahora();

/// The local time as people read it here: "26/12/2026 17:05".
py::str hora_local();

/// Prints one line through `sys.stdout` and flushes it, so a task's log is always up to date.
void imprimir(py::handle linea);

}  // namespace vardelo
