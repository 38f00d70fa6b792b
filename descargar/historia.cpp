/*
 * Guards and converts market files. `trabajar_en` checks a file's origin before the job starts and
 * again at each save, by putting `si_no_es_ajeno` in the `permitir` hook that `Historia::guardar`
 * goes through. The other functions convert between stored rows and Python dictionaries keyed by
 * time.
 */
#include "descargar/historia.hpp"

#include "comun/nucleo/csv.hpp"
#include "comun/nucleo/numeros.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/registros.hpp"
#include "comun/python/valores.hpp"
#include "descargar/nucleo/historia.hpp"

namespace vardelo::descargar {
namespace {

/// Runs `accion`, under the source registry's lock, unless the file is another origin's. An entry
/// left over from a deleted file is dropped. A registry that cannot be read stops nothing.
bool si_no_es_ajeno(const Ruta& ruta, const std::function<void()>& accion) {
    const py::str base = str_de_ruta(ruta.stem());
    const Ruta fuentes = ruta_de_fuentes();
    // Held until the return, so `accion` writes while no other holder of this lock can register
    // the file as its own.
    const Candado candado = tomar_candado(fuentes);
    const auto registro = intentar([&] { return leer_registro(fuentes); });
    if (registro && registro->contains(base)) {
        if (existe(ruta)) return false;
        registro->attr("pop")(base);
        guardar_registro(fuentes, *registro);
    }
    accion();
    return true;
}

/// A row of values as the interpreter's `csv` writer spells it, without the line end.
std::string linea_csv(py::handle fila) {
    // None becomes an empty field, so the row `[7, None, 8]` gives `7,,8`. Only exact floats take
    // the number path; a subclass of float is spelled by its own `str`.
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

}  // namespace

void Historia::cargar() {
    filas = sin_gil([&] { return nucleo::leer_historia(ruta); });
}

void Historia::guardar() {
    // `permitir` may touch Python's registry and needs the GIL; just the file write inside runs
    // without it.
    permitir([&] { sin_gil([&] { filas.guardar(ruta); }); });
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

py::object trabajar_en(const Ruta& ruta, const std::function<py::object(Historia&)>& trabajo) {
    // An empty action makes this a pure check, so a foreign file is refused before the job does
    // any work.
    bool es_propio = si_no_es_ajeno(ruta, [] {});
    if (es_propio) {
        Historia historia{ruta};
        // The flag follows the latest save. If that one was refused, the job's own result is
        // dropped and the user gets the text below.
        historia.permitir = [&](const auto& guardado) { es_propio = si_no_es_ajeno(ruta, guardado); };
        py::object resultado = trabajo(historia);
        if (es_propio) return resultado;
    }
    return "«{}» viene de MetaTrader o del bróker y no se mezcla con otra fuente: para descargar este mercado, "
           "bórralo o sácalo de su carpeta"_s.format(str_de_ruta(ruta.filename()));
}

TablaDeFilas a_tabla(py::handle filas) {
    TablaDeFilas tabla;
    // Iterates over a copy, because spelling a value can run Python code that changes the
    // dictionary.
    for (const py::handle par : py::list(filas.attr("items")())) {
        const auto [tiempo, fila] = desempacar<2>(par);
        tabla.poner(a_indice(tiempo), linea_csv(fila));
    }
    return tabla;
}

// Keys come back as integers but fields stay text: a price saved as a float is read as a string.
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
    // The default `permitir` runs the save directly, without the registry's lock or the origin
    // check.
    Historia{a_ruta(ruta), a_tabla(filas)}.guardar();
}

}  // namespace vardelo::descargar
