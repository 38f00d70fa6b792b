/*
 * Two stress tests that each turn one strategy into many backtests and judge the list of annual
 * returns that comes out. `spp` keeps the candles and changes the genome, taking near neighbours
 * first and random mutants after them. `montecarlo_precios` keeps the genome and changes the
 * candles, which it swaps inside the runner, so the runner is shared state until the originals are
 * back. Both end in `juzgar`, which sets the spread of the returns against the return of the
 * unchanged strategy.
 */
#include "robustez/variantes.hpp"

#include <array>
#include <utility>

#include "comun/nucleo/numeros.hpp"
#include "comun/python/arreglos.hpp"
#include "comun/python/valores.hpp"
#include "robustez/enlaces.hpp"
#include "robustez/nucleo/capital.hpp"
#include "robustez/nucleo/ruido.hpp"
#include "robustez/nucleo/veredicto.hpp"
#include "robustez/optimizador.hpp"

namespace vardelo::robustez {
namespace {

// Two steps down and two up: a parameter of 20 is asked to move towards 14, 17, 23 and 26.
constexpr std::array FACTORES_VECINOS{0.7, 0.85, 1.15, 1.3};

/// `cuenta` is the key for the number of backtests that gave an annual return.
py::dict juzgar(const std::vector<double>& anuales, double original, const char* cuenta) {
    // The list is empty when no backtest counted. The verdict reads the unrounded spread; the
    // rounding below is for the report alone.
    const nucleo::Reparto reparto = nucleo::reparto_de(anuales);
    return py::dict("ok"_a = nucleo::aprueba(reparto, original), py::arg(cuenta) = anuales.size(),
                    "ganadoras"_a = redondear(reparto.ganadoras, 3), "mediana"_a = redondear(reparto.mediana, 2),
                    "p5"_a = redondear(reparto.p5, 2));
}

std::vector<py::object> variantes_de(py::handle genoma, std::int64_t cuantas) {
    std::vector<py::object> variantes;
    // `cmp_less` keeps the sign: with a negative `cuantas` nothing is missing, where a plain `<`
    // would turn it into a huge unsigned number.
    const auto faltan = [&] { return std::cmp_less(variantes.size(), cuantas); };
    por_cada_ajuste(genoma, FACTORES_VECINOS, [&](py::handle donde, double factor) {
        const py::object vecina = mover(genoma, donde, factor);
        // The callback returns true even when the list is full, so this check is what holds it to
        // `cuantas`.
        if (!vecina.is_none() && faltan()) variantes.push_back(vecina);
        return true;
    });
    while (faltan()) {
        // The upper bound is exclusive, so this draws 2 or 3.
        const py::object mutante = mutar(genoma, rng().attr("integers")(2, 4));
        // Without this exit a genome that yields no mutant would keep the loop running for ever.
        if (mutante.is_none()) break;
        variantes.push_back(mutante);
    }
    return variantes;
}

py::object datos_alterados(py::handle datos, py::handle ruido) {
    const auto serie = [&](const char* nombre) { return a_vector<double>(py::object(datos.attr(nombre))); };
    // One draw for each candle, with mean 0 and `ruido` as the standard deviation.
    const std::vector<double> sacudidas = a_vector<double>(rng().attr("normal")(0, ruido, datos.attr("n")));
    const auto [o, h, l, c] =
        nucleo::alterar({serie("o"), serie("h"), serie("l"), serie("c")}, serie("atr"), sacudidas);
    // Only the prices are shaken; the volume goes over as it was.
    const py::dict columnas("open"_a = arreglo_de(o), "high"_a = arreglo_de(h), "low"_a = arreglo_de(l),
                            "close"_a = arreglo_de(c), "volume"_a = datos.attr("v"));
    const py::module_ pandas = modulo("pandas");
    const py::object tiempos = pandas.attr("to_datetime")(datos.attr("ts"), "utc"_a = true);
    return laboratorio().attr("Datos")(pandas.attr("DataFrame")(columnas, "index"_a = tiempos));
}

/// Gives the runner, for each market, what `preparar` makes of its original data, and has it forget
/// all that it derived from what it had before.
void poner_datos(py::handle lab, const py::dict& originales, const std::function<py::object(py::handle)>& preparar) {
    for (const auto& [clave, datos] : originales) lab.attr("cache")[clave] = preparar(datos);
    // Left in place, these would answer the next backtest with values worked out from the previous
    // candles.
    for (const char* derivado : {"memo", "ind", "memo_ind"}) lab.attr(derivado).attr("clear")();
}

}  // namespace

py::dict spp(const Ensayo& ensayo, py::handle n) {
    std::vector<double> anuales;
    for (const py::object& variante : variantes_de(ensayo.genoma, a_indice(n))) {
        const py::object medidas = evaluar(ensayo.con(variante)).first;
        // A variant with too few trades is left out, not counted as a loss, so "variantes" can be
        // lower than `n`.
        if (a_bool(medidas) && a_real(py::object(medidas["ops"])) >= nucleo::OPERACIONES_MINIMAS) {
            anuales.push_back(anual_de(medidas));
        }
    }
    const py::object propias = evaluar(ensayo).first;
    py::dict resultado = juzgar(anuales, a_bool(propias) ? anual_de(propias) : 0.0, "variantes");
    resultado["original"] = cifra_de(propias, "anual");
    return resultado;
}

py::dict montecarlo_precios(const Ensayo& ensayo, py::handle n, py::handle ruido, py::handle base) {
    const py::object tf = ensayo.cfg["tf"];
    py::dict originales;
    for (const py::handle mercado : py::iter(ensayo.mercados)) {
        // Fetched before the first swap, since afterwards the cache holds shaken candles. The key
        // is the one that `poner_datos` writes back to.
        originales[py::make_tuple(mercado, tf)] = ensayo.lab.attr("datos")(mercado, tf);
    }
    std::vector<double> anuales;
    con_cierre(
        [&] {
            for (std::int64_t quedan = a_indice(n); quedan > 0; --quedan) {
                // Every repetition starts from the originals, so the noise does not pile up from
                // one to the next.
                poner_datos(ensayo.lab, originales, [&](py::handle datos) { return datos_alterados(datos, ruido); });
                const py::object medidas = evaluar(ensayo).first;
                if (a_bool(medidas)) anuales.push_back(anual_de(medidas));
            }
        },
        [&] { poner_datos(ensayo.lab, originales, py::reinterpret_borrow<py::object>); });
    // `base` is the annual return itself, not a set of measures as in `spp`; an empty one counts
    // as 0.
    return juzgar(anuales, a_bool(base) ? a_real(base) : 0.0, "repeticiones");
}

}  // namespace vardelo::robustez
