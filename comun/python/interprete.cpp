/*
 * Gives native code the interpreter's services: imports, locks, sleep, clock and console.
 * `DefinicionDeModulo` routes standard exceptions that leave a module through `error_en_curso`, so
 * they surface as the matching interpreter errors.
 */
#include "comun/python/interprete.hpp"

#include "comun/python/errores.hpp"
#include "comun/python/valores.hpp"

namespace vardelo {

DefinicionDeModulo::DefinicionDeModulo() {
    opciones_.disable_function_signatures();
    py::register_local_exception_translator([](std::exception_ptr error) {
        try {
            std::rethrow_exception(std::move(error));
        } catch (const std::exception&) {
            error_en_curso().restore();
        }
    });
}

void enlazar(const py::module_& m, std::initializer_list<const char*> nombres) {
    for (const std::string_view nombre : nombres) {
        // "urllib.request" is bound as "urllib".
        py::setattr(m, str_de(nombre.substr(0, nombre.find('.'))), modulo("builtins").attr("__import__")(nombre));
    }
}

Candado tomar_candado(const Ruta& ruta) {
    // `atender_senales` takes the GIL back by itself, so it can be called from inside this wait.
    return sin_gil([&] { return Candado(ruta, atender_senales); });
}

void con_cerrojo(const py::object& cerrojo, const std::function<void()>& cuerpo) {
    // Acquired outside `con_cierre`: if this fails, there is nothing to release.
    cerrojo.attr("acquire")();
    con_cierre(cuerpo, [&] { cerrojo.attr("release")(); });
}

void dormir(double segundos) {
    modulo("time").attr("sleep")(segundos);
}

double ahora() {
    return a_real(modulo("time").attr("time")());
}

py::str hora_local() {
    return modulo("time").attr("strftime")("%d/%m/%Y %H:%M");
}

void imprimir(py::handle linea) {
    modulo("builtins").attr("print")(linea, "flush"_a = true);
}

}  // namespace vardelo
