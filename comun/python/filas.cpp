#include "comun/python/filas.hpp"

#include "comun/nucleo/csv.hpp"
#include "comun/nucleo/numeros.hpp"
#include "comun/python/valores.hpp"

namespace vardelo {

std::string linea_csv(py::handle fila) {
    std::string linea;
    std::size_t campos = 0;
    for (const py::handle valor : py::iter(fila)) {
        if (campos++ > 0) linea += ',';
        if (PyFloat_CheckExact(valor.ptr())) {
            anadir_real(linea, a_real(valor));
        } else if (!valor.is_none()) {
            anadir_campo(linea, std::string(py::str(valor)));
        }
    }
    // A blank line would read back as a row without fields.
    return campos == 1 && linea.empty() ? "\"\"" : linea;
}

}  // namespace vardelo
