// Interpreter objects to native values and back. Each conversion is the interpreter's own, so bad
// input fails with the error and the words that its users know.
#pragma once

#include <array>
#include <cstdint>

#include "comun/nucleo/archivos.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo {

/// Takes over the result of a C API call, which is null when the call failed.
py::object resultado_de(PyObject* nuevo);

bool a_bool(py::handle valor);            ///< `bool(valor)`
double a_real(py::handle valor);          ///< `float(valor)`
py::object int_de(py::handle valor);      ///< `int(valor)`, of any size
std::int64_t a_entero(py::handle valor);  ///< the same; `OverflowError` beyond 64 bits
std::int64_t a_indice(py::handle valor);  ///< the same, only for what `range` accepts

/// A text as UTF-8, lone surrogates included; `TypeError` for anything else.
/// For the text form of any value, pass `py::str(valor)`.
std::string a_texto(py::handle valor);

/// The way back. Bytes that are not UTF-8 become U+FFFD.
py::str str_de(std::string_view utf8);

/// A text, bytes or path object, as `open` takes it; and the way back.
Ruta a_ruta(py::handle valor);
py::str str_de_ruta(const Ruta& ruta);

/// `list(valores)`: always a new list, which no callback can change.
py::list list_de(py::handle valores);

/// `valor[:cuantos]`: a text is cut by characters.
py::object cortar(py::handle valor, py::ssize_t cuantos);

/// Whether `valor` is exactly that text.
bool es_texto(py::handle valor, std::string_view texto);

/// A word to look up in a table. What is not a text gives the empty word, which is in none.
std::string a_palabra(py::handle valor);

/// `registro.get(clave, defecto)`.
py::object obtener(py::handle registro, const char* clave, py::handle defecto = py::none());

/// `valor or alternativa`.
py::object o_bien(py::handle valor, py::handle alternativa);

namespace detalle {
void desempacar(py::handle secuencia, std::span<py::object> partes);
}

/// `a, b = secuencia`, as `auto [a, b] = desempacar<2>(secuencia)`.
template <std::size_t N>
std::array<py::object, N> desempacar(py::handle secuencia) {
    std::array<py::object, N> partes;
    detalle::desempacar(secuencia, partes);
    return partes;
}

}  // namespace vardelo
