/*
 * Finds a strategy's record by its id and gathers what a run needs: the engine's prepared data, a
 * configuration, the genome and the time bounds. preparar does the work, and cargar repacks its
 * result as a Python tuple. The folder lives in attributes of the engine, so it must be set before
 * the record is sought.
 */
#include "robustez/carga.hpp"

#include <array>
#include <utility>

#include "comun/python/archivadas.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/valores.hpp"
#include "robustez/enlaces.hpp"

namespace vardelo::robustez {
namespace {

constexpr std::array<std::pair<const char*, const char*>, 5> ARCHIVOS_DEL_MOTOR{{
    {"CONFIG", "config.json"},
    {"ESTADO", "estado.json"},
    {"BANCO", "banco.json"},
    {"PARAR", "PARAR"},
    {"RESULTADOS", "resultados.json"},
}};

void apuntar_motor_a(py::handle carpeta) {
    // Every path is made before any is stored: what is not a folder's name leaves the engine as it was.
    py::dict rutas("BASE"_a = carpeta);
    for (const auto& [atributo, archivo] : ARCHIVOS_DEL_MOTOR) {
        // With "/d" as the folder, CONFIG becomes "/d/config.json"; BASE keeps the folder itself.
        rutas[atributo] = modulo("os.path").attr("join")(carpeta, archivo);
    }
    for (const auto& [atributo, ruta] : rutas) py::setattr(motor(), atributo, ruta);
}

// This is Python's own ==, so ids of different types can match, as 7 and 7.0 do.
bool coincide(py::handle id, py::handle ident) {
    return a_bool(resultado_de(PyObject_RichCompare(id.ptr(), ident.ptr(), Py_EQ)));
}

/// The first match in the bank, else the last one in the first archive that has any.
py::object buscar(py::handle ident) {
    for (const py::handle registro : py::iter(motor().attr("leer_banco")())) {
        if (coincide(py::object(registro["id"]), ident)) return py::reinterpret_borrow<py::object>(registro);
    }
    const Ruta base = a_ruta(motor().attr("BASE"));
    for (const char* archivo : {ARCHIVO_DE_PROBADAS, ARCHIVO_DE_SUSPENDIDAS}) {
        py::object hallado;
        // Each match overwrites the one before, so the whole archive is read and its last match
        // stays.
        recorrer_archivadas(base / archivo, [&](py::handle id, py::handle registro) {
            if (coincide(id, ident)) hallado = py::reinterpret_borrow<py::object>(registro);
        });
        if (hallado) return hallado;
    }
    fallar(PyExc_SystemExit, "No encuentro {!s}"_s.format(ident));
}

// The first four entries are required of the record; tamano and riesgo_pct fall back to "capital"
// and 1.0.
py::dict configuracion_de(py::handle registro) {
    py::dict cfg;
    cfg["clase"] = registro["clase"];
    cfg["sim"] = registro["mercado"];
    cfg["tf"] = registro["tf"];
    cfg["lado"] = registro["lado"];
    cfg["tamano"] = obtener(registro, "tamano", "capital"_s);
    cfg["riesgo_pct"] = obtener(registro, "riesgo_pct", py::float_(1.0));
    cfg["cartera"] = obtener(registro, "cartera");
    return cfg;
}

// A dict is handed on as the same object, so changing it changes the record too; otherwise the
// genome is parsed from JSON.
py::object genoma_de(py::handle registro) {
    const py::object gen = registro["gen"];
    return py::isinstance<py::dict>(gen) ? gen : modulo("json").attr("loads")(gen);
}

}  // namespace

Estrategia preparar(py::handle ident, py::handle carpeta) {
    // An empty or None folder leaves the engine where it already points.
    if (a_bool(carpeta)) apuntar_motor_a(carpeta);
    const py::object registro = buscar(ident);
    const auto [lab, descartado, mb, limites] = desempacar<4>(motor().attr("preparar")(registro));
    const auto [ta, corte, tr, tb] = desempacar<4>(limites);
    const py::dict cfg = configuracion_de(registro);
    return {registro, {lab, cfg, genoma_de(registro), mb, ta, tr}, py::make_tuple(ta, corte, tr, tb)};
}

py::tuple cargar(py::handle ident, py::handle carpeta) {
    const auto [registro, ensayo, limites] = preparar(ident, carpeta);
    // The markets come before the genome here, the reverse of their order in Ensayo.
    return py::make_tuple(registro, ensayo.lab, ensayo.cfg, ensayo.mercados, ensayo.genoma, limites);
}

}  // namespace vardelo::robustez
