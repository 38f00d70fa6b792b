// One backtest through the engine, and reading what it gives.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::robustez {

/// All that a backtest needs. Every stage starts from one, and varies its genome or its span.
struct Ensayo {
    py::object lab;
    py::object cfg;
    py::object genoma;
    py::object mercados;
    py::object desde;
    py::object hasta;

    Ensayo con(py::handle otro_genoma) const;
    Ensayo entre(std::int64_t inicio, std::int64_t fin) const;

    /// The engine's description of the strategy.
    py::object descripcion() const;

    /// The length of the span.
    double anos() const;
};

/// An operation on an `Ensayo` as the interpreter calls it: with the six parts ahead of the rest.
template <class Resultado, class... Resto>
auto por_partes(Resultado (*operacion)(const Ensayo&, Resto...)) {
    return [operacion](py::object lab, py::object cfg, py::object x, py::object mb, py::object a, py::object z,
                       Resto... resto) { return operacion({lab, cfg, x, mb, a, z}, resto...); };
}

/// The measures, or a false value when there are none, and the trades.
/// A backtest that fails is an outcome, not an error: it gives None and no trades.
std::pair<py::object, py::object> evaluar(const Ensayo& ensayo);

/// The engine's score; higher is better.
py::object nota(py::handle medidas, py::handle min_ops);

/// The annual return of measures that are there, in percent.
double anual_de(py::handle medidas);

/// One figure of measures that may be missing; None when they or it are.
py::object cifra_de(py::handle medidas, const char* clave);

/// The return of each trade, as the engine gave it.
py::list rendimientos_de(py::handle operaciones);

}  // namespace vardelo::robustez
