#include "comun/python/archivadas.hpp"

#include "comun/python/errores.hpp"
#include "comun/python/valores.hpp"

namespace vardelo {
namespace {

/// A line may be cut in the middle of a character: at its end, or where the next record was appended
/// to it. Any other bad UTF-8 is a damaged file.
py::object texto_de_linea(py::handle linea) {
    py::object texto = py::str();
    const py::object error =
        capturar([&] { texto = modulo("codecs").attr("utf_8_decode")(linea, "strict", false)[py::int_(0)]; },
                 PyExc_UnicodeDecodeError);
    if (error && !a_bool(linea.attr("startswith")(py::bytes("{"), error.attr("end")))) relanzar(error);
    return texto;
}

std::optional<py::object> registro_de(py::handle linea) {
    const py::object texto = texto_de_linea(linea);
    return intentar([&] {
        py::object registro = modulo("json").attr("loads")(texto);
        py::hash(registro["id"]);
        return registro;
    });
}

}  // namespace

void recorrer_archivadas(const Ruta& ruta, const std::function<void(py::handle id, py::handle registro)>& visitar) {
    if (!existe(ruta)) return;
    const py::object archivo = modulo("io").attr("open")(str_de_ruta(ruta), "rb");
    con_cierre(
        [&] {
            for (const py::handle hasta_el_salto : archivo) {
                for (const py::handle linea : hasta_el_salto.attr("splitlines")()) {
                    if (const auto registro = registro_de(linea)) visitar(py::object((*registro)["id"]), *registro);
                }
            }
        },
        [&] { archivo.attr("close")(); });
}

}  // namespace vardelo
