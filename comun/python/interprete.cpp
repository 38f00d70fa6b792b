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

Candado tomar_candado(const Ruta& ruta) {
    return sin_gil([&] { return Candado(ruta, atender_senales); });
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
