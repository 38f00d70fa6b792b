/*
 * Turns a finished search into the Python dict that the interface reads. The search speaks of
 * places in the table's columns, and here they become the ids of `encargo.ids`, which must
 * therefore follow the order of the columns. `resultado` fills the record through the helpers
 * above it, and changes neither the study nor the portfolio. It needs a portfolio with at least
 * one step and a table with at least one day.
 */
#include "cartera/resultado.hpp"

#include <algorithm>

#include "cartera/medidas.hpp"
#include "cartera/nucleo/dibujo.hpp"
#include "comun/nucleo/fechas.hpp"
#include "comun/python/interprete.hpp"

namespace vardelo::cartera {
namespace {

using Ids = std::vector<py::object>;

// For display only: three equal weights appear as 0.3333 each and add up to 0.9999.
constexpr int DECIMALES_DE_PESOS = 4;
constexpr int DECIMALES_DE_SEGUNDOS = 1;

// Keeps the order of `puestos`, so the ids still match lists that run parallel to it, such as the
// weights.
Ids ids_de(const nucleo::Puestos& puestos, const Ids& todos) {
    Ids ids;
    for (const std::size_t puesto : puestos) ids.push_back(todos[puesto]);
    return ids;
}

/// Each id with `convertir` of the value at its place.
template <class Valores, class Convertir>
py::dict por_id(const Ids& ids, const Valores& valores, Convertir convertir) {
    // The ids set the length, so `valores` needs at least as many elements, in the same order.
    py::dict mapa;
    for (std::size_t i = 0; i < ids.size(); ++i) mapa[ids[i]] = convertir(valores[i]);
    return mapa;
}

// The outer key is the row and the inner one the column. Both run over the same ids, so the matrix
// must be square and cover all of them.
py::dict matriz_por_id(const Ids& ids, const nucleo::Columnas& matriz) {
    return por_id(ids, matriz, [&](const auto& fila) { return por_id(ids, fila, std::identity{}); });
}

py::list pasos(const nucleo::Cartera& cartera, const Ids& ids) {
    py::list lista;
    for (const auto& [entran, tras_el_paso] : cartera.pasos) {
        // The first step may bring several mandatory strategies, which share one text, such as "A,
        // B". Python's `join` accepts only strings, so the ids must be strings.
        const py::dict paso("entra"_a = ", "_s.attr("join")(ids_de(entran, ids)));
        lista.append(paso | registro_de(tras_el_paso));
    }
    return lista;
}

py::list fechas(std::span<const std::int64_t> dias) {
    py::list lista;
    // The dates are those of the rows that `filas_dibujadas` returns for this many days, not of
    // the whole table.
    for (const std::size_t fila : nucleo::filas_dibujadas(dias.size())) lista.append(fecha_iso(dias[fila]));
    return lista;
}

py::str resumen(const Encargo& encargo, const nucleo::Estudio& estudio, const nucleo::Cartera& cartera) {
    const nucleo::Medida objetivo = encargo.criterios.objetivo;
    const nucleo::Medidas& conjunta = cartera.pasos.back().medidas;
    // The rival is the best of the chosen strategies, not of all those studied; one left out may
    // do better alone.
    const std::size_t mejor = mejor_sola(estudio, cartera.elegidas, objetivo);
    const std::size_t cuantas = cartera.elegidas.size();
    return "{} {} · {} de la cartera {} frente a {} de la mejor sola ({}) · caída {} % · periodo común {} → {}"_s
        .format(cuantas, cuantas == 1 ? "estrategia" : "estrategias",
                std::ranges::find(OBJETIVOS, objetivo, &Objetivo::medida)->etiqueta, conjunta[objetivo],
                estudio.solas[mejor][objetivo], encargo.ids[mejor], conjunta[nucleo::Medida::caida],
                fecha_iso(estudio.tabla.dias.front()), fecha_iso(estudio.tabla.dias.back()));
}

}  // namespace

py::dict resultado(const Encargo& encargo, const nucleo::Estudio& estudio, const nucleo::Cartera& cartera) {
    const nucleo::Tabla& tabla = estudio.tabla;
    // In order of entry, like `cartera.pesos` and `cartera.elegidas`, with which it is paired
    // below.
    const Ids elegidas = ids_de(cartera.elegidas, encargo.ids);
    const auto peso_mostrado = [](double peso) { return redondear(peso, DECIMALES_DE_PESOS); };
    // Takes a place, not a curve, because `por_id` walks `cartera.elegidas` with it.
    const auto curva_sola = [&](std::size_t puesto) { return nucleo::curva_dibujada(tabla.columnas[puesto]); };

    py::dict registro;
    registro["ok"] = true;
    registro["hora"] = hora_local();
    registro["desde"] = fecha_iso(tabla.dias.front());
    registro["hasta"] = fecha_iso(tabla.dias.back());
    registro["dias"] = tabla.dias.size();
    registro["objetivo"] = clave_de(encargo.criterios.objetivo);
    registro["pesos_modo"] = encargo.modo;
    registro["max_corr"] = encargo.criterios.max_corr;
    registro["elegidas"] = elegidas;
    registro["pesos"] = por_id(elegidas, cartera.pesos, peso_mostrado);
    registro["cartera"] = registro_de(cartera.pasos.back().medidas);
    // Covers every strategy studied, as the correlation matrices do, while `pesos` and `curvas`
    // cover only the chosen ones.
    registro["solas"] = por_id(encargo.ids, estudio.solas, registro_de);
    registro["pasos"] = pasos(cartera, encargo.ids);
    registro["corr_semanal"] = matriz_por_id(encargo.ids, estudio.corr_semanal);
    registro["corr_diaria"] = matriz_por_id(encargo.ids, estudio.corr_diaria);
    registro["curva"] = nucleo::curva_dibujada(cartera.rendimientos);
    registro["curvas"] = por_id(elegidas, cartera.elegidas, curva_sola);
    registro["fechas"] = fechas(tabla.dias);
    registro["errores"] = encargo.errores;
    registro["cortes"] = encargo.cortes;
    // Read near the end so that the time spent on building the record counts too.
    registro["segundos"] = redondear(ahora() - encargo.inicio, DECIMALES_DE_SEGUNDOS);
    registro["texto"] = resumen(encargo, estudio, cartera);
    return registro;
}

}  // namespace vardelo::cartera
