/*
 * Carries pandas and NumPy data into the numeric core and labels the results on the way back. A
 * table is split into plain columns, which are weighted or mixed all together; weights come back
 * under the table's column names and mixed returns under its index.
 */
#include "cartera/medidas.hpp"

#include "comun/python/arreglos.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::cartera {
namespace {

/// One or more columns; a missing cell is NaN.
nucleo::Columnas a_columnas(py::handle tabla) {
    // Transposed because iterating over a two-dimensional array walks its first axis, which must
    // be the columns here.
    const Arreglo<double> celdas(tabla.attr("astype")("float64").attr("to_numpy")().attr("T"));
    nucleo::Columnas columnas;
    for (const py::handle columna : celdas) columnas.push_back(a_vector<double>(columna));
    // Past this point there is at least one column, which the mixing relies on to know the number
    // of rows.
    if (columnas.empty()) fallar(PyExc_ZeroDivisionError, "division by zero");
    return columnas;
}

py::object rotular(const std::vector<double>& valores, py::handle indice) {
    return modulo("pandas").attr("Series")(arreglo_de(valores), indice);
}

}  // namespace

nucleo::Ponderacion a_ponderacion(py::handle modo) {
    return es_texto(modo, "volatilidad") ? nucleo::Ponderacion::volatilidad : nucleo::Ponderacion::iguales;
}

py::dict registro_de(const nucleo::Medidas& medidas) {
    py::dict registro;
    // A measure without a value is stored as None, so the record has the same keys for every
    // series.
    for (const nucleo::Medida medida : nucleo::MEDIDAS) registro[clave_de(medida)] = medidas[medida];
    return registro;
}

py::dict medidas(py::handle rendimientos) {
    return registro_de(nucleo::Medidas(a_vector<double>(rendimientos)));
}

py::object pesos_de(py::handle tabla, py::handle modo) {
    const nucleo::Columnas columnas = a_columnas(tabla);
    const nucleo::Mezclador mezclador(columnas, a_ponderacion(modo));
    return rotular(mezclador.pesos(nucleo::primeros_puestos(columnas.size())), tabla.attr("columns"));
}

py::tuple combinar(py::handle tabla, py::handle modo) {
    const nucleo::Columnas columnas = a_columnas(tabla);
    const nucleo::Mezclador mezclador(columnas, a_ponderacion(modo));
    const nucleo::Puestos todos = nucleo::primeros_puestos(columnas.size());
    return py::make_tuple(rotular(mezclador.combinar(todos), tabla.attr("index")),
                          rotular(mezclador.pesos(todos), tabla.attr("columns")));
}

double valor(py::handle registro, py::handle objetivo) {
    const py::object medida = registro.attr("get")(objetivo);
    // An absent key and a stored None both rank as -1e9, so records can be compared without
    // special cases.
    return medida.is_none() ? nucleo::SIN_VALOR : a_real(medida);
}

}  // namespace vardelo::cartera
