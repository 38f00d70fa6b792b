// Does the strategy still earn when its parameters, or the prices, are a little different?
#pragma once

#include "robustez/ensayo.hpp"

namespace vardelo::robustez {

inline constexpr double RUIDO = 0.1;

/// Backtests up to `n` variants of the genome: each parameter moved alone, then random mutants.
py::dict spp(const Ensayo& ensayo, py::handle n);

/// Backtests `n` times on candles shaken by `ruido` times their ATR. They are swapped into the
/// runner, which gets its own back however the test ends.
py::dict montecarlo_precios(const Ensayo& ensayo, py::handle n, py::handle ruido, py::handle base);

}  // namespace vardelo::robustez
