#include "descargar/historia.hpp"

#include "comun/python/anfitrion.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/filas.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/registros.hpp"
#include "comun/python/valores.hpp"
#include "descargar/nucleo/historia.hpp"

namespace vardelo::descargar {

void Historia::cargar() {
    filas = sin_gil([&] { return nucleo::leer_historia(ruta); });
}

void Historia::guardar() {
    sin_gil([&] { filas.guardar(ruta); });
}

void Historia::guardar_si_hay_filas() {
    if (!filas.vacia()) guardar();
}

Ruta destino(std::string_view base, std::string_view velas) {
    if (!es_nombre_simple(base)) {
        fallar(PyExc_ValueError, "{!r} no vale como nombre de un mercado"_s.format(str_de(base)));
    }
    return ruta_de_mercado(base, velas);
}

std::optional<py::str> reclamar(const Ruta& ruta) {
    const py::str base = str_de_ruta(ruta.stem());
    const Ruta fuentes = ruta_de_fuentes();
    if (!intentar([&] { return leer_registro(fuentes).contains(base); }).value_or(false)) return std::nullopt;

    bool es_ajeno = existe(ruta);
    if (!es_ajeno) {
        actualizar_registro(fuentes, [&](py::dict& registro) {
            es_ajeno = existe(ruta);  // its owner may have written it while this waited for the lock
            if (!es_ajeno) registro.attr("pop")(base, py::none());
        });
    }
    if (!es_ajeno) return std::nullopt;
    return "«{}» viene de MetaTrader o del bróker y no se mezcla con otra fuente: para descargar este mercado, "
           "bórralo o sácalo de su carpeta"_s.format(str_de_ruta(ruta.filename()));
}

TablaDeFilas a_tabla(py::handle filas) {
    TablaDeFilas tabla;
    for (const py::handle par : py::list(filas.attr("items")())) {
        const auto [tiempo, fila] = desempacar<2>(par);
        tabla.poner(a_indice(tiempo), linea_csv(fila));
    }
    return tabla;
}

py::dict leer(py::handle ruta) {
    py::dict filas;
    nucleo::recorrer_historia(a_ruta(ruta), [&](std::int64_t tiempo, const LectorCsv& lector) {
        py::list campos;
        for (const std::string_view campo : lector.campos()) campos.append(py::str(campo));
        filas[py::int_(tiempo)] = campos;
    });
    return filas;
}

void guardar(py::handle ruta, py::handle filas) {
    Historia{a_ruta(ruta), a_tabla(filas)}.guardar();
}

}  // namespace vardelo::descargar
