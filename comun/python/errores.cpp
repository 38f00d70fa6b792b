/*
 * Moves errors between C++ exceptions and the interpreter's error state. `error_en_curso` rethrows
 * the exception in flight, sets the matching interpreter error and picks it up again as
 * `error_already_set`. `capturar` builds on it to hand an error back as a plain object, `relanzar`
 * raises such an object, and `con_cierre` joins the two into a try/finally. Except for
 * `atender_senales`, the caller must hold the GIL.
 */
#include "comun/python/errores.hpp"

#include <stdexcept>
#include <system_error>

#include "comun/python/valores.hpp"

namespace vardelo {
namespace {

void poner(py::handle error) {
    PyErr_SetObject(py::type::handle_of(error).ptr(), error.ptr());
}

py::object nombre_de_archivo(const Ruta& ruta) {
    return ruta.empty() ? py::object(py::none()) : py::object(str_de_ruta(ruta));
}

/// `OSError` itself picks the subclass that goes with the code.
void poner_error_del_sistema(std::error_code codigo, const Ruta& origen = {}, const Ruta& destino = {}) {
    // Maps a platform code to the portable errno: access denied is 5 on Windows but becomes 13,
    // for which `OSError` builds a `PermissionError`.
    const int numero = codigo.default_error_condition().value();
    poner(py::handle(PyExc_OSError)(numero, modulo("os").attr("strerror")(numero), nombre_de_archivo(origen),
                                    py::none(), nombre_de_archivo(destino)));
}

void poner(py::handle tipo, const std::exception& error) {
    poner(tipo(str_de(error.what())));
}

}  // namespace

void fallar(py::handle tipo, py::handle argumento) {
    relanzar(tipo(argumento));
}

void fallar(py::handle tipo, std::string_view mensaje) {
    fallar(tipo, str_de(mensaje));
}

void relanzar(py::handle error) {
    poner(error);
    throw py::error_already_set();
}

py::error_already_set error_en_curso() {
    try {
        // Valid only while an exception is being handled; with none, a bare `throw` ends the
        // process.
        throw;
    } catch (const py::error_already_set& error) {
        return error;
    } catch (const py::cast_error& error) {
        // `cast_error` has to be caught before its base `builtin_exception`, which would report it
        // as a `RuntimeError`.
        poner(PyExc_TypeError, error);
    } catch (const py::builtin_exception& error) {
        error.set_error();
    } catch (const std::filesystem::filesystem_error& error) {
        // Must come before `system_error`, its base, or the file names would be lost.
        poner_error_del_sistema(error.code(), error.path1(), error.path2());
    } catch (const std::system_error& error) {
        poner_error_del_sistema(error.code());
    } catch (const std::invalid_argument& error) {
        poner(PyExc_ValueError, error);
    } catch (const std::domain_error& error) {
        poner(PyExc_ValueError, error);
    } catch (const std::overflow_error& error) {
        poner(PyExc_OverflowError, error);
    } catch (const std::out_of_range& error) {
        poner(PyExc_IndexError, error);
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::length_error&) {
        PyErr_NoMemory();
    } catch (const std::exception& error) {
        poner(PyExc_RuntimeError, error);
    }
    // The default constructor fetches the error set above and clears the interpreter's indicator.
    return {};
}

py::object capturar(const std::function<void()>& accion, py::handle tipo) {
    try {
        accion();
        return {};
    } catch (const std::exception&) {
        const py::error_already_set error = error_en_curso();
        // An error of another type goes on as the original C++ exception, not as its translation.
        if (!error.matches(tipo)) throw;
        // Before 3.12 the traceback travels beside the error, not inside it.
        if (error.trace()) PyException_SetTraceback(error.value().ptr(), error.trace().ptr());
        return error.value();
    }
}

void con_cierre(const std::function<void()>& cuerpo, const std::function<void()>& cierre) {
    const py::object del_cuerpo = capturar(cuerpo, PyExc_BaseException);
    const py::object del_cierre = capturar(cierre, PyExc_BaseException);
    if (del_cierre) {
        // A closing step that raises the body's own error object again must not make it its own
        // context.
        if (del_cuerpo && !del_cuerpo.is(del_cierre)) del_cierre.attr("__context__") = del_cuerpo;
        relanzar(del_cierre);
    }
    if (del_cuerpo) relanzar(del_cuerpo);
}

void atender_senales() {
    const py::gil_scoped_acquire con_gil;
    if (PyErr_CheckSignals() != 0) throw py::error_already_set();
}

}  // namespace vardelo
