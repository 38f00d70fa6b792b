/*
 * Reads, edits and replaces JSON objects on disk. `actualizar_registro` holds the lock over the
 * whole cycle; `leer_registro` and `guardar_registro` take none themselves.
 */
#include "comun/python/registros.hpp"

#include "comun/python/anfitrion.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/json.hpp"
#include "comun/python/valores.hpp"

namespace vardelo {

Ruta ruta_de_fuentes() {
    return carpeta("USUARIO") / "fuentes_datos.json";
}

py::dict leer_registro(const Ruta& ruta) {
    // Only a missing file counts as empty; damaged JSON or a denied read passes on as an error.
    const auto registro = intentar([&] { return leer_json(ruta); }, PyExc_FileNotFoundError);
    if (!registro) return {};
    if (!py::isinstance<py::dict>(*registro)) {
        fallar(PyExc_ValueError, "{} no contiene un objeto JSON"_s.format(str_de_ruta(ruta)));
    }
    return *registro;
}

void guardar_registro(const Ruta& ruta, py::handle valor) {
    reemplazar_archivo(ruta, bytes_json(valor, FormaJson::sangrada));
}

void actualizar_registro(const Ruta& ruta, const std::function<void(py::dict&)>& cambiar) {
    Candado candado = tomar_candado(ruta);
    // Read after taking the lock, or entries written during the wait would be overwritten.
    py::dict registro = leer_registro(ruta);
    // An error from `cambiar` leaves before the write, so the file keeps its contents.
    cambiar(registro);
    guardar_registro(ruta, registro);
    std::move(candado).soltar();
}

void asegurar_registro(const Ruta& ruta) {
    actualizar_registro(ruta, [](py::dict& /*registro*/) {});
}

}  // namespace vardelo
