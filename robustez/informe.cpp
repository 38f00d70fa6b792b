/*
 * Turns the results of the stages, which are Python dicts, into lines of text by means of Python's
 * own `str.format`. A stage with a verdict goes through `linea_de`, which puts the mark from
 * `marca` ahead of the filled template. Figures that may be missing are fetched with `cifra_de`
 * first, so they print as None instead of stopping the report. The results are only read, never
 * changed.
 */
#include "robustez/informe.hpp"

#include "comun/python/anfitrion.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::robustez {

bool aprobada(const py::dict& resultado) {
    // A result without `ok` raises a KeyError here; it does not count as a failure of the stage.
    return a_bool(py::object(resultado["ok"]));
}

const char* marca(const py::dict& resultado) {
    return aprobada(resultado) ? "✔" : "✘";
}

namespace informe {
namespace {

void imprimir_sin_prisa(py::handle linea) {
    // No `flush` is passed, so the line may wait in the buffer until a later one pushes it out.
    modulo("builtins").attr("print")(linea);
}

/// A stage's line: its mark, then `plantilla` with the result's keys by name and `otros` in order.
template <class... Otros>
py::str linea_de(const py::dict& resultado, const char* plantilla, const Otros&... otros) {
    // The template is filled first and then inserted as a value, so braces inside a result's text
    // are not parsed again. Every name in the template must be a key of `resultado`, or Python
    // raises a KeyError.
    return "  {} {}"_s.format(marca(resultado), py::str(plantilla).attr("format")(otros..., **resultado));
}

double porcentaje(const py::object& parte) {
    // Shares arrive as fractions: 0.796 becomes 79.6, which `{:.0f}` prints as 80. The mark comes
    // from `ok`, not from this rounded figure.
    return a_real(parte) * 100;
}

}  // namespace

void cabecera(py::handle ident, const Estrategia& estrategia) {
    imprimir_sin_prisa("Robustez profesional de {0} · {1[mercado]} {1[tf]} · {1[reglas][entrada]}"_s.format(
        ident, estrategia.registro));
    // The dates come from the `Ensayo`, not from the record that fills the line above.
    imprimir("  Datos usados: {} → {} (la reserva queda fuera)"_s.format(fecha_del_instante(estrategia.ensayo.desde),
                                                                         fecha_del_instante(estrategia.ensayo.hasta)));
}

void original(py::handle medidas) {
    // Needs measures that are there: looking up a key of None inside the format raises a
    // TypeError.
    imprimir("  Original: {0[anual]} %/año · PF {0[pf]} · caída {0[caida]} % · {0[ops]} ops"_s.format(medidas));
}

void optimizador(const py::dict& resultado) {
    // This line carries no mark, and `ok` is not read. The best variant may lack measures, but
    // `original` must have its `anual`.
    imprimir(
        "  {0[evaluadas]} variantes · mejor {1} %/año (original {0[original][anual]}). "
        "Ojo: optimizar en todo el periodo es SOBREAJUSTE; solo orienta."_s.format(
            resultado, cifra_de(py::object(resultado["mejor"]), "anual")));
}

void walk_forward(const py::dict& resultado) {
    for (const py::handle fila : resultado["tramos"]) {
        const py::object dentro = fila["dentro"];
        const py::object fuera = fila["fuera"];
        // The bare `{}` fields are filled strictly in order, so a change to the wording must keep
        // the arguments in step. Either side of a row may lack measures and then shows None.
        imprimir_sin_prisa("    tramo {}: dentro {} %/año → fuera ({}→{}) {} %/año, {} ops"_s.format(
            fila["tramo"], cifra_de(dentro, "anual"), fila["desde"], fila["hasta"], cifra_de(fuera, "anual"),
            cifra_de(fuera, "ops")));
    }
    imprimir(linea_de(resultado, "fuera {} %/año · eficiencia WFE {wfe} (≥ 0,5) · tramos ganadores {:.0f} % (≥ 60 %)",
                      cifra_de(py::object(resultado["fuera"]), "anual"), porcentaje(resultado["tramos_ganadores"])));
}

void matriz_wf(const py::dict& resultado) {
    // The mark and the sí/no both come from `ok`, so they cannot disagree.
    imprimir(linea_de(resultado, "{aprobadas} de {total} combinaciones aprobadas · bloque 3×3 aprobado: {}",
                      aprobada(resultado) ? "sí" : "no"));
}

void spp(const py::dict& resultado) {
    imprimir(linea_de(resultado,
                      "{variantes} variantes · ganan {:.0f} % (≥ 80 %, mediana ≥ ½ original, peor 5 % > 0) · "
                      "mediana {mediana} %/año · peor 5 % {p5} %/año · original {original}",
                      porcentaje(resultado["ganadoras"])));
}

void montecarlo_operaciones(const py::dict& resultado) {
    // With too few trades, `montecarlo_operaciones` returns only `ok` and `motivo`, so the full
    // template below would fail on its first key.
    if (resultado.contains("motivo")) {
        imprimir_sin_prisa(linea_de(resultado, "{motivo}"));
        return;
    }
    imprimir(linea_de(resultado,
                      "caída real {caida_real} % · caída 95 % de las veces mejor que {caida_95} % · "
                      "saltando 10 % de ops (peor 5 %) {anual_saltando_10pct_p5} %/año · "
                      "deslizamiento extra (peor 5 %) {anual_desliz_p5} %/año · "
                      "remuestreo (peor 5 %) {remuestreo_anual_p5} %/año, caída {remuestreo_caida_95} %"));
}

void montecarlo_precios(const py::dict& resultado) {
    imprimir(linea_de(
        resultado,
        "{repeticiones} repeticiones · ganan {:.0f} % (≥ 80 %) · mediana {mediana} %/año · peor 5 % {p5} %/año",
        porcentaje(resultado["ganadoras"])));
}

void veredicto(py::handle palabra, std::size_t aprobadas, std::size_t pruebas, double segundos) {
    imprimir_sin_prisa("\nVEREDICTO: {} ({} de {} pruebas) · {:.0f} s"_s.format(palabra, aprobadas, pruebas, segundos));
}

void sin_guardar(py::handle error) {
    // `{}` formats through `str`, so an exception shows its message but not its type.
    imprimir_sin_prisa("(no guardé el resultado: {})"_s.format(error));
}

}  // namespace informe
}  // namespace vardelo::robustez
