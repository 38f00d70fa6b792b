/*
 * Reads and writes JSON through the interpreter's `json` module, choosing indentation, escaping
 * and encoding from the requested form.
 */
#include "comun/python/json.hpp"

#include "comun/python/errores.hpp"

namespace vardelo {

py::object leer_json(const Ruta& ruta) {
    return modulo("json").attr("loads")(py::bytes(leer_archivo(ruta)).attr("decode")("utf-8"));
}

std::string bytes_json(py::handle valor, FormaJson forma) {
    const py::object sangria = forma == FormaJson::sangrada ? py::object(py::int_(1)) : py::none();
    const py::object codificacion =
        forma == FormaJson::local ? modulo("locale").attr("getpreferredencoding")(false) : "utf-8"_s;
    const auto codificar = [&](bool escapado) -> std::string {
        const py::object texto = modulo("json").attr("dumps")(valor, "ensure_ascii"_a = escapado, "indent"_a = sangria);
        // `dumps` escapes line breaks inside texts, so this replaces only those of the layout.
        return py::bytes(texto.attr("replace")("\n", sistema::fin_de_linea()).attr("encode")(codificacion));
    };
    const auto bytes = intentar([&] { return codificar(forma == FormaJson::ascii); }, PyExc_UnicodeEncodeError);
    return bytes ? *bytes : codificar(true);
}

}  // namespace vardelo
