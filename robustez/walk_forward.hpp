// Does tuning a strategy on the past keep paying on what follows?
#pragma once

#include "robustez/ensayo.hpp"

namespace vardelo::robustez {

inline constexpr int TRAMOS = 5;
inline constexpr double PARTE_FUERA = 0.25;

inline constexpr int PRESUPUESTO_DE_LA_MATRIZ = 15;
inline constexpr std::tuple TRAMOS_DE_LA_MATRIZ{3, 5, 7, 10};
inline constexpr std::tuple FUERAS_DE_LA_MATRIZ{0.15, 0.2, 0.25, 0.3};

/// Tunes the strategy's own genome on each segment, tries the result on the span after it, and
/// judges all those trades as one record.
py::dict walk_forward(const Ensayo& ensayo, py::handle tramos, py::handle fuera, py::handle presupuesto,
                      py::handle anclado);

/// One walk-forward for each number of segments and each share, with a line printed as each ends.
py::dict matriz_wf(const Ensayo& ensayo, py::handle presupuesto, py::handle tramos, py::handle fueras);

}  // namespace vardelo::robustez
