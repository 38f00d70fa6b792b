// One-dimensional NumPy arrays on their way to and from a core.
#pragma once

#include "comun/python/enlace.hpp"
#include "comun/python/errores.hpp"

namespace vardelo {

template <class T>
using Arreglo = py::array_t<T, py::array::c_style | py::array::forcecast>;

/// A copy of any one-dimensional sequence of numbers, converted as `numpy.asarray` converts.
/// Being a copy, it can be read without the GIL.
template <class T>
std::vector<T> a_vector(py::handle valores) {
    const Arreglo<T> arreglo = modulo("numpy").attr("require")(valores, py::dtype::of<T>(), "CAE");
    if (arreglo.ndim() != 1) fallar(PyExc_ValueError, "se esperaba una secuencia de números de una sola dimensión");
    return {arreglo.data(), arreglo.data() + arreglo.size()};
}

template <class T>
Arreglo<T> arreglo_de(const std::vector<T>& valores) {
    return Arreglo<T>(static_cast<py::ssize_t>(valores.size()), valores.data());
}

}  // namespace vardelo
