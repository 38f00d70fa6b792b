// The lines of a run's report. Headings and results are flushed at once, so that a task's log
// shows how far the run has come; a line that more lines follow at once is left to the buffer.
#pragma once

#include "robustez/carga.hpp"

namespace vardelo::robustez {

/// Whether a stage's result says it passed, and the sign for that.
bool aprobada(const py::dict& resultado);
const char* marca(const py::dict& resultado);

namespace informe {

void cabecera(py::handle ident, const Estrategia& estrategia);
void original(py::handle medidas);

// Each of these takes the result of its stage.
void optimizador(const py::dict& resultado);
void walk_forward(const py::dict& resultado);
void matriz_wf(const py::dict& resultado);
void spp(const py::dict& resultado);
void montecarlo_operaciones(const py::dict& resultado);
void montecarlo_precios(const py::dict& resultado);

void veredicto(py::handle palabra, std::size_t aprobadas, std::size_t pruebas, double segundos);
void sin_guardar(py::handle error);

}  // namespace informe
}  // namespace vardelo::robustez
