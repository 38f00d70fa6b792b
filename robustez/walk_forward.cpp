/*
 * Splits the history into segments, tunes the strategy on the first part of each and tries the
 * result on the part that follows. `avanzar` handles one segment and adds what it gave to a
 * `Recorrido`, which `juzgar` then turns into a verdict once all segments have run. The trades
 * made outside the tuning spans are measured together, as if one strategy had made them.
 * `matriz_wf` repeats the whole exercise over a grid of settings and asks for a block of approved
 * cells, not a single lucky one.
 */
#include "robustez/walk_forward.hpp"

#include <algorithm>

#include "comun/nucleo/estadistica.hpp"
#include "comun/nucleo/numeros.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "robustez/enlaces.hpp"
#include "robustez/informe.hpp"
#include "robustez/nucleo/tramos.hpp"
#include "robustez/nucleo/veredicto.hpp"
#include "robustez/optimizador.hpp"

namespace vardelo::robustez {
namespace {

/// What the segments run so far have given.
struct Recorrido {
    py::list filas;
    // The trades' returns from all trial spans, strung together in the order the segments ran.
    py::list rendimientos_fuera;
    // Holds only segments whose tuning gave measures, so it can be shorter than `filas`.
    std::vector<double> anuales_dentro;
    std::size_t ganadores = 0;
};

void avanzar(Recorrido& recorrido, const Ensayo& ensayo, const nucleo::Tramo& tramo, py::handle presupuesto) {
    // Tuning sees `inicio` to `corte` and the trial below runs from `corte` to `fin`, so the trial
    // is judged on a span the optimizer was not given.
    const Ensayo ajuste = ensayo.entre(tramo.inicio, tramo.corte);
    const auto [mejor, dentro, puntos, evaluados] =
        optimizar(ajuste, presupuesto, py::str(MODO_GENETICO), py::int_(tramo.min_ops));
    const Ensayo prueba = ensayo.con(mejor).entre(tramo.corte, tramo.fin);
    const auto [fuera, operaciones] = evaluar(prueba);

    recorrido.rendimientos_fuera.attr("extend")(rendimientos_de(operaciones));
    recorrido.filas.append(py::dict("tramo"_a = recorrido.filas.size() + 1, "dentro"_a = dentro, "fuera"_a = fuera,
                                    "desde"_a = fecha_del_instante(ajuste.desde),
                                    "hasta"_a = fecha_del_instante(prueba.hasta)));
    if (a_bool(dentro)) recorrido.anuales_dentro.push_back(anual_de(dentro));
    // A trial without measures is no winner, yet its row still counts in the divisor: 3 winners in
    // 5 rows give 0.6.
    if (a_bool(fuera) && anual_de(fuera) > 0) ++recorrido.ganadores;
}

py::dict juzgar(const Recorrido& recorrido, double anos_fuera) {
    // Without a single trade outside there is nothing to measure, and None stands for the record.
    const py::object fuera = recorrido.rendimientos_fuera.empty()
                                 ? py::none()
                                 : laboratorio().attr("medir")(recorrido.rendimientos_fuera, anos_fuera);
    const double dentro_medio = recorrido.anuales_dentro.empty() ? 0.0 : media(recorrido.anuales_dentro);
    nucleo::Historial historial{};
    historial.tramos_ganadores = static_cast<double>(recorrido.ganadores) / static_cast<double>(recorrido.filas.size());
    if (a_bool(fuera)) {
        historial.anual = anual_de(fuera);
        // Annual returns of 12 outside and 20 inside give 0.6. When the inside mean is zero or
        // negative the ratio would mislead, so the initial value stays.
        if (dentro_medio > 0) historial.eficiencia = historial.anual / dentro_medio;
    }
    // The profit factor is read last: an engine may give none for a record that has already failed.
    const bool ok = nucleo::aprueba(historial) && nucleo::aprueba_por_beneficio(a_real(py::object(fuera["pf"])));
    return py::dict(
        "ok"_a = ok, "tramos"_a = recorrido.filas, "fuera"_a = fuera, "wfe"_a = redondear(historial.eficiencia, 2),
        "tramos_ganadores"_a = redondear(historial.tramos_ganadores, 2), "dentro_medio"_a = redondear(dentro_medio, 2));
}

}  // namespace

py::dict walk_forward(const Ensayo& ensayo, py::handle tramos, py::handle fuera, py::handle presupuesto,
                      py::handle anclado) {
    const nucleo::Periodo periodo{a_entero(ensayo.desde), a_entero(ensayo.hasta), ensayo.anos(),
                                  a_real(py::object(laboratorio().attr("ANO")))};
    const std::int64_t cuantos = a_indice(tramos);
    // The partition fixes both the cuts and the years outside, over which `juzgar` annualises the
    // joined record.
    const nucleo::Particion particion(periodo, cuantos, a_real(fuera), a_bool(anclado));
    Recorrido recorrido;
    for (std::int64_t k = 0; k < cuantos; ++k) avanzar(recorrido, ensayo, particion.tramo(k), presupuesto);
    return juzgar(recorrido, particion.anos_fuera());
}

py::dict matriz_wf(const Ensayo& ensayo, py::handle presupuesto, py::handle tramos, py::handle fueras) {
    // Made a list first because it is walked again for each number of segments, which would
    // exhaust an iterator after the first row.
    const py::list columnas = list_de(fueras);
    std::vector<bool> celdas;
    py::dict detalle;
    for (const py::handle cuantos : py::iter(tramos)) {
        for (const py::handle fuera : columnas) {
            const py::dict celda = walk_forward(ensayo, cuantos, fuera, presupuesto, py::bool_(false));
            const auto porcentaje = static_cast<int>(a_real(fuera) * 100);
            const py::object anual = cifra_de(py::object(celda["fuera"]), "anual");
            // Cells go in row by row, one row for each number of segments; the block search below
            // relies on that order, with the number of shares as the row width.
            celdas.push_back(aprobada(celda));
            // Five segments with a share of 0.25 are filed under "5×25%".
            detalle["{}×{}%"_s.format(cuantos, porcentaje)] = py::make_tuple(celda["ok"], celda["wfe"], anual);
            imprimir("    matriz WF {} tramos × {} % fuera: {} · WFE {} · fuera {} %/año"_s.format(
                cuantos, porcentaje, marca(celda), celda["wfe"], anual));
        }
    }
    return py::dict("ok"_a = nucleo::hay_bloque_aprobado(celdas, columnas.size()),
                    "aprobadas"_a = std::count(celdas.begin(), celdas.end(), true), "total"_a = celdas.size(),
                    "detalle"_a = detalle);
}

}  // namespace vardelo::robustez
