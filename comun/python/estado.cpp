/*
 * Keeps the progress of a download in one dict and writes it out as JSON. `contar` and
 * `anotar_error` change only the dict, so their effect reaches the file with the next `avisar`.
 * `cerrar` marks the end first and then writes through `avisar`.
 */
#include "comun/python/estado.hpp"

#include "comun/python/interprete.hpp"
#include "comun/python/json.hpp"
#include "comun/python/valores.hpp"

namespace vardelo {

EstadoDeDescarga::EstadoDeDescarga(std::size_t total)
    : registro_("en_marcha"_a = true, "total"_a = total, "hechos"_a = 0, "actual"_a = "", "errores"_a = py::list(),
                "inicio"_a = hora_local()) {}

void EstadoDeDescarga::avisar(py::handle texto) const {
    registro_["actual"] = texto;
    escribir_archivo(a_ruta(modulo("descargar").attr("ESTADO")), bytes_json(registro_, FormaJson::local));
}

void EstadoDeDescarga::contar(std::size_t trabajos) const {
    registro_["hechos"] = registro_["hechos"].cast<std::size_t>() + trabajos;
}

void EstadoDeDescarga::anotar_error(py::handle texto) const {
    registro_["errores"].attr("append")(texto);
}

void EstadoDeDescarga::cerrar() const {
    registro_["en_marcha"] = false;
    registro_["fin"] = hora_local();
    avisar(py::str());
}

}  // namespace vardelo
