/*
 * Converts between interpreter objects and native values through the C API. Most calls pass their
 * new reference to `resultado_de`, which owns it or throws the pending error, so a failure reaches
 * the caller as an exception. The integer conversions share `estrechar` for the 64-bit limit, and
 * text crosses as UTF-8.
 */
#include "comun/python/valores.hpp"

#include "comun/python/errores.hpp"

namespace vardelo {
namespace {

std::int64_t estrechar(const py::object& entero) {
    const long long n = PyLong_AsLongLong(entero.ptr());
    // -1 is also a valid number; it means failure only with an error pending.
    if (n == -1 && PyErr_Occurred() != nullptr) throw py::error_already_set();
    return n;
}

}  // namespace

py::object resultado_de(PyObject* nuevo) {
    if (nuevo == nullptr) throw py::error_already_set();
    // The reference is already ours, so it is taken without another increment.
    return py::reinterpret_steal<py::object>(nuevo);
}

bool a_bool(py::handle valor) {
    const int verdad = PyObject_IsTrue(valor.ptr());
    if (verdad < 0) throw py::error_already_set();
    return verdad != 0;
}

double a_real(py::handle valor) {
    return PyFloat_AS_DOUBLE(resultado_de(PyNumber_Float(valor.ptr())).ptr());
}

py::object int_de(py::handle valor) {
    return resultado_de(PyNumber_Long(valor.ptr()));
}

std::int64_t a_entero(py::handle valor) {
    return estrechar(int_de(valor));
}

std::int64_t a_indice(py::handle valor) {
    // Stricter than `a_entero`: 2.9 gives 2 there, but a `TypeError` here.
    return estrechar(resultado_de(PyNumber_Index(valor.ptr())));
}

std::string a_texto(py::handle valor) {
    if (!py::isinstance<py::str>(valor)) {
        fallar(PyExc_TypeError, "se esperaba un texto, no {}"_s.format(py::type::handle_of(valor).attr("__name__")));
    }
    // `surrogatepass` keeps a lone surrogate as three bytes, where strict UTF-8 would raise an
    // error.
    return py::bytes(resultado_de(PyUnicode_AsEncodedString(valor.ptr(), "utf-8", "surrogatepass")));
}

py::str str_de(std::string_view utf8) {
    const auto largo = static_cast<py::ssize_t>(utf8.size());
    PyObject* texto = PyUnicode_DecodeUTF8(utf8.data(), largo, "surrogatepass");
    if (texto == nullptr) {
        // The first failure must be cleared before calling the API again. Strict decoding goes
        // first so that surrogates from `a_texto` survive the way back.
        PyErr_Clear();
        texto = PyUnicode_DecodeUTF8(utf8.data(), largo, "replace");
    }
    return resultado_de(texto);
}

Ruta a_ruta(py::handle valor) {
    PyObject* bytes = nullptr;
    if (PyUnicode_FSConverter(valor.ptr(), static_cast<void*>(&bytes)) == 0) throw py::error_already_set();
    // The converter leaves a new bytes object in `bytes`; the temporary owns it until `ruta_de`
    // has returned.
    return ruta_de(std::string_view(py::reinterpret_steal<py::bytes>(bytes)));
}

py::str str_de_ruta(const Ruta& ruta) {
    const std::string texto = texto_de(ruta);
    return resultado_de(PyUnicode_DecodeFSDefaultAndSize(texto.data(), static_cast<py::ssize_t>(texto.size())));
}

py::list list_de(py::handle valores) {
    return resultado_de(PySequence_List(valores.ptr()));
}

py::object cortar(py::handle valor, py::ssize_t cuantos) {
    return valor[py::slice(std::nullopt, cuantos, std::nullopt)];
}

bool es_texto(py::handle valor, std::string_view texto) {
    // The type is checked first because `a_texto` raises an error for anything but a text.
    return py::isinstance<py::str>(valor) && a_texto(valor) == texto;
}

std::string a_palabra(py::handle valor) {
    return py::isinstance<py::str>(valor) ? a_texto(valor) : std::string();
}

py::object obtener(py::handle registro, const char* clave, py::handle defecto) {
    return registro.attr("get")(clave, defecto);
}

py::object o_bien(py::handle valor, py::handle alternativa) {
    // Like `or`, this returns one of the operands, not a bool.
    return py::reinterpret_borrow<py::object>(a_bool(valor) ? valor : alternativa);
}

void detalle::desempacar(py::handle secuencia, std::span<py::object> partes) {
    std::size_t vistas = 0;
    for (const py::handle parte : py::iter(secuencia)) {
        // Checked before storing, so nothing is written past the end and an endless iterator stops
        // at the first extra item: the third when two are expected.
        if (vistas == partes.size()) {
            fallar(PyExc_ValueError, "too many values to unpack (expected {})"_s.format(partes.size()));
        }
        partes[vistas++] = py::reinterpret_borrow<py::object>(parte);
    }
    if (vistas < partes.size()) {
        fallar(PyExc_ValueError, "not enough values to unpack (expected {}, got {})"_s.format(partes.size(), vistas));
    }
}

}  // namespace vardelo
