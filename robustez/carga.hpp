// Finding a strategy and having the engine prepare its data.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::robustez {

/// (record, runner, configuration, markets, genome, time bounds) of the strategy `ident`, from the
/// bank or else from the archives. `SystemExit` when it is in none of them.
/// A `carpeta` points the engine at that folder for the rest of the process.
py::tuple cargar(py::handle ident, py::handle carpeta);

}  // namespace vardelo::robustez
