/*
 * Simulates what chance could have done with a backtest's trades and returns the figures as Python
 * dicts. Both studies take the same path: copy the returns into a C++ vector, stop early if there
 * are too few, convert the other arguments, and only then let `con_azar` run the numeric core.
 * That order matters, because the core runs without the GIL and must not touch Python objects.
 * `montecarlo_operaciones` draws from `rng()`, while `montecarlo_visual` makes a generator for
 * each call.
 */
#include "robustez/montecarlo.hpp"

#include "comun/nucleo/numeros.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/arreglos.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "robustez/carga.hpp"
#include "robustez/enlaces.hpp"
#include "robustez/nucleo/capital.hpp"
#include "robustez/nucleo/estudios.hpp"
#include "robustez/nucleo/grafico.hpp"
#include "robustez/nucleo/veredicto.hpp"

namespace vardelo::robustez {
namespace {

// The chart's generator is separate, so drawing one does not shift the numbers that later studies
// take from `rng()`.
constexpr int SEMILLA_DEL_GRAFICO = 7;

// Reads an address out of NumPy's ctypes interface: `ctypes.cast` to `c_void_p` gives an object
// whose `value` is a plain integer. Nothing checks the type, so `Puntero` must match the C
// signature behind `nombre`.
template <class Puntero>
Puntero direccion_de(py::handle interfaz, const char* nombre) {
    const py::module_ ctypes = modulo("ctypes");
    const py::object direccion = ctypes.attr("cast")(interfaz.attr(nombre), ctypes.attr("c_void_p")).attr("value");
    return reinterpret_cast<Puntero>(direccion.cast<std::uintptr_t>());
}

/// Runs `simular` on rows of `ancho` numbers from a NumPy generator of any kind. Like the
/// generator's own methods, it holds the generator's lock and not the GIL.
void con_azar(py::handle generador, std::size_t ancho, const std::function<void(nucleo::Azar&)>& simular) {
    using Fuente = nucleo::FuenteDeBits;
    // Held until the function returns: the raw pointers below lead into this object's state and
    // would dangle without it.
    const py::object bits = generador.attr("bit_generator");
    const py::object interfaz = bits.attr("ctypes");
    const Fuente fuente{direccion_de<void*>(interfaz, "state"),
                        direccion_de<decltype(Fuente::real)>(interfaz, "next_double"),
                        direccion_de<decltype(Fuente::entero)>(interfaz, "next_uint32")};
    // The row buffers are allocated here, once. `atender_senales` then runs whenever about 4.2
    // million values have been drawn: with 100 trades to a row, first on row 41,944.
    nucleo::Azar azar(fuente, ancho, atender_senales);
    // The lock comes first because taking it is a Python operation and needs the GIL, which is
    // released only inside.
    con_cerrojo(bits.attr("lock"), [&] { sin_gil([&] { simular(azar); }); });
}

std::vector<double> rendimientos_reales(py::handle operaciones) {
    std::vector<double> reales;
    for (const py::handle rendimiento : rendimientos_de(operaciones)) reales.push_back(a_real(rendimiento));
    return reales;
}

std::size_t al_menos(std::int64_t minimo, py::handle valor, const char* nombre) {
    const std::int64_t cantidad = a_indice(valor);
    // Checked before the cast, since -1 as a `std::size_t` would be an enormous count.
    if (cantidad < minimo) fallar(PyExc_ValueError, "«{}» debe ser al menos {}."_s.format(nombre, minimo));
    return static_cast<std::size_t>(cantidad);
}

py::list lista_de(std::span<const double> valores) {
    py::list lista;
    for (const double valor : valores) lista.append(redondear_como_numpy(valor, 2));
    return lista;
}

py::dict registro_de(const nucleo::Histograma& histograma) {
    // There is one edge more than there are counts: 5 bars from 0 to 10 have the edges 0, 2, 4, 6,
    // 8 and 10.
    return py::dict("cuentas"_a = histograma.cuentas, "bordes"_a = lista_de(histograma.bordes));
}

py::dict registro_de(const nucleo::Grafico& g) {
    py::list lineas;
    for (const nucleo::Curva& linea : g.lineas) lineas.append(lista_de(linea));
    py::dict bandas;
    // The percentiles are integer keys, so Python code must look a band up by number and not by
    // text.
    for (const auto& [percentil, banda] : g.bandas) bandas[py::int_(percentil)] = lista_de(banda);
    return py::dict("x"_a = g.puntos, "real"_a = lista_de(g.real), "lineas"_a = lineas, "banda"_a = bandas,
                    "caidas"_a = registro_de(g.caidas), "caida_real"_a = redondear(g.caida_real, 2),
                    "caida_p5"_a = redondear(g.caida_p5, 2), "anuales"_a = registro_de(g.anuales),
                    "anual_real"_a = redondear(g.anual_real, 2), "anual_p5"_a = redondear(g.anual_p5, 2),
                    "anual_p50"_a = redondear(g.anual_p50, 2), "pierde"_a = redondear(g.pierde, 1));
}

}  // namespace

double caida(py::handle rendimientos) {
    const std::vector<double> reales = a_vector<double>(rendimientos);
    // Without trades the capital would stay at 1 and the drawdown would be 0, which reads like a
    // perfect result.
    if (reales.empty()) fallar(PyExc_ValueError, "Sin operaciones no hay caída que medir.");
    // Returns of 0.10, -0.20 and 0.05 take the capital to 1.10, 0.88 and 0.924. Its lowest ratio
    // to the peak is 0.88 / 1.10 = 0.8, so the result is -20.
    return nucleo::operar(reales).caida();
}

py::dict montecarlo_operaciones(py::handle operaciones, py::handle anos, py::handle n, py::handle coste,
                                py::handle base) {
    const std::vector<double> rendimientos = rendimientos_reales(operaciones);
    // Comes before the other arguments are read, so with 9 trades a wrong `n` goes unnoticed. It
    // also ensures rows of at least 10 values, where `Azar` needs 2.
    if (rendimientos.size() < nucleo::OPERACIONES_MINIMAS) {
        return py::dict("ok"_a = false, "motivo"_a = "pocas operaciones");
    }
    const double duracion = a_real(anos);
    const double coste_medio = a_real(coste);
    const std::size_t simulaciones = al_menos(1, n, "n");
    // The test is for truth, so a `base` of 0 counts as absent, just like None.
    const auto original = a_bool(base) ? std::optional(a_real(base)) : std::nullopt;

    nucleo::Estudios e{};
    con_azar(rng(), rendimientos.size(), [&](nucleo::Azar& azar) {
        e = nucleo::estudiar(rendimientos, duracion, coste_medio, simulaciones, azar);
    });
    // The verdict uses the unrounded figures; rounding serves only the report.
    return py::dict("ok"_a = nucleo::aprueba(e, original), "caida_real"_a = redondear(e.caida_real, 2),
                    "caida_95"_a = redondear(e.caida_barajando, 2),
                    "remuestreo_anual_p5"_a = redondear(e.anual_remuestreando, 2),
                    "remuestreo_caida_95"_a = redondear(e.caida_remuestreando, 2),
                    "anual_saltando_10pct_p5"_a = redondear(e.anual_saltando, 2),
                    "anual_desliz_p5"_a = redondear(e.anual_deslizando, 2), "repeticiones"_a = simulaciones);
}

py::dict montecarlo_visual(py::handle ident, py::handle n, py::handle lineas, py::handle puntos) {
    const Ensayo ensayo = preparar(ident, py::none()).ensayo;
    const py::object descripcion = ensayo.descripcion();
    const std::vector<double> rendimientos =
        rendimientos_reales(ensayo.lab.attr("correr")(descripcion, ensayo.mercados, ensayo.desde, ensayo.hasta));
    if (rendimientos.size() < nucleo::OPERACIONES_MINIMAS) {
        // The reason goes under `texto` here, not under `motivo` as in `montecarlo_operaciones`.
        return py::dict("ok"_a = false, "texto"_a = "Pocas operaciones para un Montecarlo.");
    }
    const double anos = ensayo.anos();
    // `lineas` may be 0, for a chart without sample curves, but at least one simulation and one
    // point are required. Braces evaluate in order, so the first wrong argument is the one
    // reported.
    const nucleo::Detalle detalle{al_menos(1, n, "n"), al_menos(0, lineas, "lineas"), al_menos(1, puntos, "puntos")};

    nucleo::Grafico grafico{};
    con_azar(modulo("numpy.random").attr("default_rng")(SEMILLA_DEL_GRAFICO), rendimientos.size(),
             [&](nucleo::Azar& azar) { grafico = nucleo::trazar(rendimientos, anos, detalle, azar); });
    // The chart's keys are merged into the same dict, so none may repeat a name given here:
    // pybind11 raises an error on a duplicate.
    return py::dict("ok"_a = true, "id"_a = ident, "operaciones"_a = rendimientos.size(),
                    "simulaciones"_a = detalle.simulaciones, **registro_de(grafico),
                    "desde"_a = fecha_del_instante(ensayo.desde), "hasta"_a = fecha_del_instante(ensayo.hasta));
}

}  // namespace vardelo::robustez
