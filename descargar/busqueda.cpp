/*
 * Runs one search text against three sources and gathers the hits in a single `Resultados`, which
 * turns each into a dictionary for the interface. `buscar` sets the order, which decides the
 * source that keeps a market offered by several, and the hits that survive the final cut.
 * `binance_pares` keeps Binance's pairs in the Python module's `_BINANCE` dictionary, under the
 * lock `_CERROJO_B`, so both attributes must exist before the first search.
 */
#include "descargar/busqueda.hpp"

#include <algorithm>
#include <set>

#include "comun/nucleo/fechas.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/servicios.hpp"
#include "comun/python/valores.hpp"
#include "descargar/red.hpp"

namespace vardelo::descargar {
namespace {

constexpr std::size_t LETRAS_MINIMAS = 2;
constexpr py::ssize_t RESULTADOS_MAXIMOS = 40;
constexpr int RESULTADOS_DE_YAHOO = 12;
constexpr double VIGENCIA_DE_LOS_PARES = SEGUNDOS_POR_DIA;

/// The answer of one search. The first source to offer a market wins.
class Resultados {
public:
    explicit Resultados(py::handle hay) : hay_(hay) {}

    // Drops a hit whose symbol `es_simbolo` rejects or whose class and symbol are already listed.
    // The symbol is tested first, so a rejected one leaves no mark in `vistos_`. The class is part
    // of the key: one symbol under two classes gives two entries.
    void anadir(std::string_view clase, std::string_view sim, py::handle nombre, std::string_view fuente,
                std::string_view origen) {
        if (!nucleo::es_simbolo(sim) || !vistos_.emplace(clase, sim).second) return;
        std::vector ids{nucleo::id_de(fuente, clase, sim, "1h")};
        if (fuente == "yahoo") ids.push_back(nucleo::id_de(fuente, clase, sim, "1d"));
        // Stored data may be listed under the bare symbol or with `Y-` in front: for `AAPL`,
        // either `AAPL` or `Y-AAPL` marks the hit as downloaded.
        const bool descargado = tiene(clase, sim) || tiene(clase, std::string("Y-").append(sim));
        lista_.append(py::dict("clase"_a = clase, "sim"_a = sim, "nombre"_a = nombre, "fuente"_a = fuente,
                               "origen"_a = origen, "ids"_a = ids, "descargado"_a = descargado));
    }

    py::list primeros() const { return cortar(lista_, RESULTADOS_MAXIMOS); }

private:
    bool tiene(std::string_view clase, std::string_view clave) const {
        return a_bool(modulo("operator").attr("contains")(hay_, py::make_tuple(clase, clave)));
    }

    py::handle hay_;
    std::set<std::pair<std::string, std::string>> vistos_;
    py::list lista_;
};

// Must run with `_CERROJO_B` held, as in `binance_pares`. An empty answer leaves the cache and its
// time alone, so the old list stays in use and the next call asks again.
void refrescar_pares(py::handle cache) {
    const py::object cuerpo =
        pedir(direccion_de(API_DE_BINANCE, "/api/v3/ticker/price"), "intentos"_a = 2, "espera"_a = 1, "tiempo"_a = 15);
    if (!a_bool(cuerpo)) return;
    const double instante = ahora();
    const py::object precios = modulo("json").attr("loads")(cuerpo);
    if (!py::isinstance<py::list>(precios)) fallar(PyExc_TypeError, "Binance no respondió con una lista de pares");
    py::list pares;
    for (const py::handle precio : precios) {
        const std::string par = a_texto(precio["symbol"]);
        if (std::ranges::any_of(nucleo::MONEDAS, [&](auto moneda) { return par.ends_with(moneda); })) {
            pares.append(str_de(par));
        }
    }
    pares.attr("sort")();
    // Comes last, so an answer that fails to parse leaves the cache as it was. The list is a new
    // one each time: those already handed out do not change.
    cache.attr("update")("t"_a = instante, "lista"_a = pares);
}

void buscar_en_el_catalogo(std::string_view palabra, Resultados& resultados) {
    for (const nucleo::Clase& clase : nucleo::clases()) {
        for (const nucleo::Mercado& mercado : clase.mercados) {
            if (!nucleo::encuentra(palabra, clase, mercado)) continue;
            resultados.anadir(clase.nombre, mercado.simbolo, str_de(mercado.nombre), clase.fuente.nombre, "catálogo");
        }
    }
}

void buscar_en_binance(py::handle palabra, Resultados& resultados) {
    // `base` may be a view of this string, so it has to stay alive and unchanged through the loop.
    const std::string escrita = a_texto(palabra.attr("replace")("/", "").attr("replace")("-", "").attr("upper")());
    const std::string_view base = nucleo::traducir(nucleo::CRIPTO_NOMBRES, a_texto(palabra)).value_or(escrita);
    for (const py::handle simbolo : binance_pares()) {
        const std::string par = a_texto(simbolo);
        if (!par.starts_with(base)) continue;
        const std::string moneda = par.substr(base.size());
        // The whole remainder must be a quote currency. With base `ETH`, the pair `ETHFIUSDT`
        // leaves `FIUSDT`, and that is what gets looked up, not just its ending.
        if (std::ranges::count(nucleo::MONEDAS, moneda) == 0) continue;
        resultados.anadir("cripto", par, "{}/{} · Binance"_s.format(str_de(base), moneda), "binance", "Binance");
    }
}

void anadir_cotizacion(py::handle cotizacion, Resultados& resultados) {
    const auto clase = nucleo::traducir(nucleo::TIPO_YAHOO, a_texto(py::str(obtener(cotizacion, "quoteType"))));
    const py::object simbolo = obtener(cotizacion, "symbol");
    if (!clase || !a_bool(simbolo)) return;
    py::object nombre =
        o_bien(obtener(cotizacion, "shortname"), o_bien(obtener(cotizacion, "longname"), simbolo)).attr("strip")();
    if (const py::object bolsa = obtener(cotizacion, "exchDisp"); a_bool(bolsa)) {
        nombre = "{} · {}"_s.format(nombre, bolsa);
    }
    resultados.anadir(*clase, a_texto(simbolo), nombre, "yahoo", "Yahoo");
}

void buscar_en_yahoo(py::handle texto, Resultados& resultados) {
    const py::object consulta =
        modulo("urllib.parse")
            .attr("urlencode")(py::dict("q"_a = texto, "quotesCount"_a = RESULTADOS_DE_YAHOO, "newsCount"_a = 0));
    const py::object cuerpo =
        pedir(direccion_de(YAHOO, "/v1/finance/search?" + a_texto(consulta)), "intentos"_a = 1, "tiempo"_a = 8);
    if (!a_bool(cuerpo)) return;
    for (const py::handle cotizacion : obtener(modulo("json").attr("loads")(cuerpo), "quotes", py::list())) {
        anadir_cotizacion(cotizacion, resultados);
    }
}

}  // namespace

py::dict diccionario_de(std::span<const nucleo::Equivalencia> tabla) {
    py::dict diccionario;
    for (const auto& [clave, valor] : tabla) diccionario[str_de(clave)] = valor;
    return diccionario;
}

py::object binance_pares() {
    const py::object cache = modulo("descargar").attr("_BINANCE");
    py::object pares;
    con_cerrojo(modulo("descargar").attr("_CERROJO_B"), [&] {
        // The module starts with time 0 and an empty list, so the first call refreshes. A list
        // stored at second 1000 is still served at 87400 and refreshed after that. An empty list
        // is asked for again on the next call, whatever its age.
        if (ahora() - a_real(cache["t"]) > VIGENCIA_DE_LOS_PARES || !a_bool(cache["lista"])) refrescar_pares(cache);
        pares = cache["lista"];
    });
    return pares;
}

py::list buscar(py::handle q, py::handle hay) {
    const py::object texto = q.attr("strip")();
    const py::object minusculas = texto.attr("lower")();
    const std::string palabra = a_texto(minusculas);
    // Counts characters, not bytes: `ñ` takes two bytes in UTF-8 but is one letter, and so too
    // short.
    if (py::len(minusculas) < LETRAS_MINIMAS) return py::list();

    Resultados resultados(hay);
    buscar_en_el_catalogo(palabra, resultados);
    capturar([&] { buscar_en_binance(minusculas, resultados); });
    const auto en_ingles = nucleo::traducir(nucleo::ES_EN, palabra);
    // Yahoo gets the English word if `ES_EN` has one, else the text with its original capitals.
    capturar([&] { buscar_en_yahoo(en_ingles ? py::object(str_de(*en_ingles)) : texto, resultados); });
    return resultados.primeros();
}

}  // namespace vardelo::descargar
