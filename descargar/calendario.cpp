/*
 * Carries dates between Python objects and the calendar types of `nucleo`, with each number
 * checked on its way in.
 */
#include "descargar/calendario.hpp"

#include <utility>

#include "comun/nucleo/fechas.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "descargar/nucleo/calendario.hpp"

namespace vardelo::descargar {
namespace {

// Without the range check, the cast would turn 4294967297 into 1 and pass for a valid month.
int a_int(py::handle valor) {
    const std::int64_t n = a_indice(valor);
    if (!std::in_range<int>(n)) fallar(PyExc_OverflowError, "{} no cabe en una fecha"_s.format(n));
    return static_cast<int>(n);
}

nucleo::Mes a_mes(py::handle par) {
    const auto [ano, numero] = desempacar<2>(par);
    return {a_int(ano), a_int(numero)};
}

}  // namespace

std::int64_t hoy() {
    const auto [ano, mes, dia] = desempacar<3>(cortar(modulo("time").attr("localtime")(ahora()), 3));
    return dia_de(Fecha{a_int(ano), a_int(mes), a_int(dia)});
}

py::object meses(py::object ini, py::object fin) {
    // Python's two-argument `iter` calls this until it returns None. `mes` is empty before the
    // first call, so a start after the end yields nothing. The captures own their references
    // because the iterator outlives `meses`.
    auto siguiente = [ini, fin, mes = std::optional<nucleo::Mes>()]() mutable -> py::object {
        mes = mes ? mes->siguiente() : a_mes(ini);
        if (*mes > a_mes(fin)) return py::none();
        return py::make_tuple(mes->ano, mes->numero);
    };
    return modulo("builtins").attr("iter")(py::cpp_function(std::move(siguiente)), py::none());
}

}  // namespace vardelo::descargar
