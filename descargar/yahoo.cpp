/*
 * Downloads one chart as JSON, turns it into columns of prices and volumes, and merges them into
 * the stored rows of one market. The exported function settles the candle size and the target
 * file, then gives `trabajar_en` a callback that requests, parses, merges and saves, in that
 * order. An empty reply ends the callback before stored rows are loaded or saved, and a reply of
 * the wrong shape raises before the merge.
 */
#include "descargar/yahoo.hpp"

#include "comun/nucleo/mercados.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/servicios.hpp"
#include "comun/python/valores.hpp"
#include "descargar/historia.hpp"
#include "descargar/nucleo/yahoo.hpp"
#include "descargar/red.hpp"

namespace vardelo::descargar {
namespace {

/// Daily bars since 2012; intraday ones as far back as the service keeps them.
std::string consulta_de(std::string_view velas) {
    if (velas == "1h") return "?interval=60m&range=730d";
    if (velas == "5m") return "?interval=5m&range=60d";
    return "?period1=1325376000&period2=" + std::to_string(a_entero(py::float_(ahora()))) +
           "&interval=1d&events=div,splits";
}

py::object primero(py::handle lista) {
    return lista[py::int_(0)];
}

/// JSON's true and false are no numbers, though the interpreter counts them as such.
py::handle sin_booleanos(py::handle valor) {
    if (py::isinstance<py::bool_>(valor)) fallar(PyExc_TypeError, "se esperaba un número, no {!r}"_s.format(valor));
    return valor;
}

// A null becomes an empty entry instead of being dropped, so position k still belongs to timestamp
// k: [1.5, null, 2] gives three entries, the second one empty.
nucleo::Columna a_columna(py::handle valores) {
    nucleo::Columna columna;
    for (const py::handle valor : py::iter(valores)) {
        if (sin_booleanos(valor).is_none()) {
            columna.emplace_back();
        } else if (py::isinstance<py::float_>(valor)) {
            columna.emplace_back(a_real(valor));
        } else {
            columna.emplace_back(a_indice(valor));
        }
    }
    return columna;
}

// A key that is missing or null gives an empty column, not an error. The four price columns are
// read with plain indexing instead, so they must be there.
nucleo::Columna columna_opcional(py::handle tabla, const char* nombre) {
    return a_columna(o_bien(obtener(tabla, nombre), py::tuple()));
}

nucleo::Grafico leer_grafico(py::handle cuerpo, bool ajustado) {
    const py::object resultado = primero(modulo("json").attr("loads")(cuerpo)["chart"]["result"]);
    const py::object indicadores = resultado["indicators"];
    const py::object tabla = primero(indicadores["quote"]);

    nucleo::Grafico grafico;
    for (const py::handle tiempo : py::iter(resultado["timestamp"])) {
        grafico.tiempos.push_back(a_indice(sin_booleanos(tiempo)));
    }
    grafico.precios = {a_columna(tabla["open"]), a_columna(tabla["high"]), a_columna(tabla["low"]),
                       a_columna(tabla["close"])};
    grafico.volumenes = columna_opcional(tabla, "volume");
    // With no adjusted closes, or an empty list of them, the prices stay as they were quoted.
    if (ajustado && indicadores.contains("adjclose")) {
        const nucleo::Columna cierres = columna_opcional(primero(indicadores["adjclose"]), "adjclose");
        if (!cierres.empty()) nucleo::ajustar(grafico, cierres);
    }
    return grafico;
}

}  // namespace

py::object yahoo(py::handle sim, py::handle clase, py::handle v, py::handle aviso) {
    aviso("{} {}"_s.format(sim, v));
    const bool diario = es_texto(v, "1d");
    // Whatever is neither "1d" nor "1h" is handled as "5m", for the file name as well as for the
    // query.
    const std::string velas = diario || es_texto(v, "1h") ? a_texto(v) : "5m";
    return trabajar_en(destino(nombre_base(a_texto(clase), a_texto(sim), velas), velas), [&](Historia& historia) {
        const py::object cuerpo = pedir(direccion_de(YAHOO, "/v8/finance/chart/" + a_texto(sim) + consulta_de(velas)));
        if (!a_bool(cuerpo)) return py::bool_(false);
        const nucleo::Grafico grafico = leer_grafico(cuerpo, diario);
        // Stored intraday rows must be in memory before the merge, or saving would replace them
        // with just the downloaded range.
        if (!diario) historia.cargar();
        nucleo::fundir(historia.filas, grafico);
        historia.guardar_si_hay_filas();
        return py::bool_(!historia.filas.vacia());
    });
}

}  // namespace vardelo::descargar
