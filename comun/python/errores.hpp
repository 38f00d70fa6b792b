// Raising, catching and translating errors the way the interpreter does.
//
// A core throws standard exceptions, which arrive as:
//   filesystem_error, system_error   OSError and its subclasses, with errno and file name
//   invalid_argument, domain_error   ValueError
//   overflow_error                   OverflowError
//   out_of_range                     IndexError
//   bad_alloc, length_error          MemoryError
#pragma once

#include <type_traits>

#include "comun/python/enlace.hpp"

namespace vardelo {

/// Raises `tipo(argumento)`, for instance `fallar(PyExc_KeyError, clave)`.
[[noreturn]] void fallar(py::handle tipo, py::handle argumento);
[[noreturn]] void fallar(py::handle tipo, std::string_view mensaje);

/// Inside a `catch`: the exception being handled, as an error of the interpreter.
py::error_already_set error_en_curso();

/// Runs `accion` and hands back the error it raised, if that is of `tipo`; a null object when it
/// raised none. By default only ordinary errors are caught: `SystemExit` and Ctrl-C pass.
py::object capturar(const std::function<void()>& accion, py::handle tipo = PyExc_Exception);

/// The result of `accion`, or nothing when it raised an error of `tipo`.
template <class Accion>
auto intentar(Accion&& accion, py::handle tipo = PyExc_Exception) {
    std::optional<std::invoke_result_t<Accion>> resultado;
    capturar([&] { resultado.emplace(accion()); }, tipo);
    return resultado;
}

/// Raises again an error that `capturar` handed back.
[[noreturn]] void relanzar(py::handle error);

/// try/finally. An error of `cierre` takes the place of the body's and carries it as its context.
void con_cierre(const std::function<void()>& cuerpo, const std::function<void()>& cierre);

/// Lets a pending Ctrl-C through. It may be called with or without the GIL.
void atender_senales();

}  // namespace vardelo
