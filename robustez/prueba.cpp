/*
 * Puts one strategy through the whole series of robustness tests, printing as it goes, and hands a
 * summary to the engine. `probar` chooses a plan, backtests the strategy as it is, and passes its
 * measures and trades to the stages. The dictionary of results links the steps: a stage adds its
 * entry, `dictaminar` counts the passes among them, and `resumen_de` needs both the walk-forward's
 * entry and the verdict to be there already. `tarea` is the way in from a list of words.
 */
#include "robustez/prueba.hpp"

#include <array>

#include "comun/nucleo/numeros.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "robustez/enlaces.hpp"
#include "robustez/informe.hpp"
#include "robustez/montecarlo.hpp"
#include "robustez/nucleo/tramos.hpp"
#include "robustez/nucleo/veredicto.hpp"
#include "robustez/optimizador.hpp"
#include "robustez/variantes.hpp"
#include "robustez/walk_forward.hpp"

namespace vardelo::robustez {
namespace {

/// How thorough a run is.
struct Plan {
    // Besides choosing the verdict's wording, this leaves out the walk-forward matrix.
    bool rapido;
    const char* tipo;  ///< what the engine stores the summary under
    int presupuesto;
    int presupuesto_por_tramo;
    int variantes;
    int historias;  ///< of altered prices
};

constexpr Plan COMPLETO{false, "pro", 60, 25, 120, 30};
constexpr Plan RAPIDO{true, "pro_rapida", 20, 12, 40, 10};

/// The stages whose results make the verdict. The optimiser's is only for information.
constexpr std::array PRUEBAS{"walk_forward", "matriz_wf", "spp", "mc_ops", "mc_precios"};

py::dict optimizar_todo(const Ensayo& ensayo, py::handle medidas, int presupuesto) {
    const auto [genoma, mejor, puntos, evaluadas] =
        optimizar(ensayo, py::int_(presupuesto), py::str(MODO_GENETICO), py::int_(nucleo::MIN_OPS));
    // In points of annual return, although the search itself goes by score. Without measures for
    // the best genome there is no improvement to state.
    const auto mejora = a_bool(mejor) ? std::optional(redondear(anual_de(mejor) - anual_de(medidas), 2)) : std::nullopt;
    return py::dict("evaluadas"_a = evaluadas, "mejor"_a = mejor, "original"_a = medidas, "mejora"_a = mejora);
}

/// The order is part of the result: the stages share one generator.
py::dict pasar_etapas(const Ensayo& ensayo, py::handle medidas, py::handle operaciones, const Plan& plan) {
    py::dict resultados;
    // Prints the title before the work starts, since a stage may take long, and stores the result
    // before reporting it. An exception from a stage ends the whole run.
    const auto etapa = [&](const char* clave, const char* titulo, auto informar, auto correr) {
        imprimir("\n{}"_s.format(titulo));
        const py::dict resultado = correr();
        resultados[clave] = resultado;
        informar(resultado);
    };
    // The unaltered strategy's annual return, which both Monte Carlo stages receive for
    // comparison.
    const py::object base = medidas["anual"];

    etapa("optimizador", "1 · OPTIMIZADOR (genético, todo el periodo)", informe::optimizador,
          [&] { return optimizar_todo(ensayo, medidas, plan.presupuesto); });
    etapa("walk_forward", "2 · WALK-FORWARD (5 tramos, 25 % fuera)", informe::walk_forward, [&] {
        return walk_forward(ensayo, py::int_(TRAMOS), py::float_(PARTE_FUERA), py::int_(plan.presupuesto_por_tramo),
                            py::bool_(false));
    });
    // The stage is left out altogether, with no entry in `resultados`, and `dictaminar` relies on
    // that.
    if (!plan.rapido) {
        etapa("matriz_wf", "   MATRIZ WALK-FORWARD (4 × 4)", informe::matriz_wf, [&] {
            return matriz_wf(ensayo, py::int_(PRESUPUESTO_DE_LA_MATRIZ), py::cast(TRAMOS_DE_LA_MATRIZ),
                             py::cast(FUERAS_DE_LA_MATRIZ));
        });
    }
    etapa("spp", "3 · SPP (permutación de parámetros)", informe::spp,
          [&] { return spp(ensayo, py::int_(plan.variantes)); });
    etapa("mc_ops", "   MONTECARLO de operaciones (8.000 repeticiones)", informe::montecarlo_operaciones, [&] {
        return montecarlo_operaciones(operaciones, py::float_(ensayo.anos()), py::int_(SIMULACIONES), py::float_(COSTE),
                                      base);
    });
    etapa("mc_precios", "   MONTECARLO de precios históricos (backtest sobre datos alterados)",
          informe::montecarlo_precios,
          [&] { return montecarlo_precios(ensayo, py::int_(plan.historias), py::float_(RUIDO), base); });
    return resultados;
}

py::str dictaminar(const py::dict& resultados, const Plan& plan, double segundos) {
    std::size_t pruebas = 0;
    std::size_t aprobadas = 0;
    for (const char* clave : PRUEBAS) {
        // A stage that did not run is not a failure: four passes are all of a quick run's tests,
        // but one short of a full run's five.
        if (!resultados.contains(clave)) continue;
        ++pruebas;
        if (aprobada(resultados[clave])) ++aprobadas;
    }
    const py::str palabra = str_de(nucleo::veredicto(aprobadas, pruebas, plan.rapido));
    informe::veredicto(palabra, aprobadas, pruebas, segundos);
    return palabra;
}

/// Plain JSON values only, whatever kind of numbers the engine measures in.
py::dict resumen_de(const py::dict& resultados) {
    // Goes through `obtener` because a quick run has no `matriz_wf`; the walk-forward, which runs
    // under both plans, is indexed directly.
    const auto ok = [&](const char* clave) { return cifra_de(obtener(resultados, clave), "ok"); };
    return py::dict("veredicto"_a = resultados["veredicto"], "hora"_a = hora_local(), "wf"_a = ok("walk_forward"),
                    "wfe"_a = resultados["walk_forward"]["wfe"], "matriz"_a = ok("matriz_wf"), "spp"_a = ok("spp"),
                    "mc_ops"_a = ok("mc_ops"), "mc_precios"_a = ok("mc_precios"));
}

}  // namespace

py::dict probar(py::handle ident, py::handle carpeta, py::handle rapido) {
    // Read before the preparation, so the time reported includes it.
    const double inicio = ahora();
    const Plan& plan = a_bool(rapido) ? RAPIDO : COMPLETO;
    const Estrategia estrategia = preparar(ident, carpeta);
    informe::cabecera(ident, estrategia);

    const auto [medidas, operaciones] = evaluar(estrategia.ensayo);
    // Checked before the stages, which take the original's annual return from these measures.
    if (!a_bool(medidas)) {
        fallar(PyExc_ValueError,
               "No puedo probar {}: su backtest falla o no da ninguna operación antes de la reserva."_s.format(ident));
    }
    informe::original(medidas);

    py::dict resultados = pasar_etapas(estrategia.ensayo, medidas, operaciones, plan);
    // Must come before `resumen_de`, which reads the verdict from the same dictionary.
    resultados["veredicto"] = dictaminar(resultados, plan, ahora() - inicio);
    // An error in storing is caught and reported, so that a long run still returns its results.
    const py::object error =
        capturar([&] { motor().attr("guardar_resultado")(ident, plan.tipo, resumen_de(resultados)); });
    if (error) informe::sin_guardar(error);
    return resultados;
}

void tarea(py::handle args) {
    // Comes first, so that the heavy work already runs under it.
    modulo("tareas").attr("prioridad_baja")();
    const py::list palabras = list_de(args);
    if (palabras.empty()) fallar(PyExc_IndexError, "Falta la estrategia. Tarea: robustez <ID> [rapido]");
    // Taking the identifier out of the list first keeps a strategy named "rapido" from being read
    // as the option.
    const py::object ident = palabras.attr("pop")(0);
    // The returned results are dropped here: a task leaves its printed report and the stored
    // summary.
    probar(ident, py::none(), py::bool_(palabras.contains("rapido")));
}

}  // namespace vardelo::robustez
