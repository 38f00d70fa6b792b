// Searching the genomes around a strategy's own. Only the engine knows what a genome holds.
#pragma once

#include "robustez/ensayo.hpp"

namespace vardelo::robustez {

inline constexpr const char* MODO_GENETICO = "genetico";

/// Tries each parameter of `genoma` with each factor, in that order, until `probar` says false.
void por_cada_ajuste(py::handle genoma, std::span<const double> factores,
                     const std::function<bool(py::handle donde, double factor)>& probar);

/// A genome with one parameter scaled, or None when the engine refuses the move.
py::object mover(py::handle genoma, py::handle donde, double factor);

/// A random neighbour, `n_cambios` moves away (one or two when that is false); None when no move
/// took effect.
py::object mutar(py::handle genoma, py::handle n_cambios);

/// The best genome, its measures, its score, and how many distinct genomes were backtested.
using Optimo = std::tuple<py::object, py::object, py::object, std::size_t>;

/// The starting genome competes too, and wins every tie.
Optimo optimizar(const Ensayo& ensayo, py::handle presupuesto, py::handle modo, py::handle min_ops);

}  // namespace vardelo::robustez
