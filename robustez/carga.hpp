// Finding a strategy and having the engine prepare its data.
#pragma once

#include "robustez/ensayo.hpp"

namespace vardelo::robustez {

struct Estrategia {
    py::object registro;
    Ensayo ensayo;      ///< its own genome, from the start of its data to the start of its reserve
    py::tuple limites;  ///< the starts of its data, its blind period and its reserve, and the end
};

/// The strategy `ident`, from the bank or else from the archives; `SystemExit` when it is in none.
/// A `carpeta` points the engine at that folder for the rest of the process.
Estrategia preparar(py::handle ident, py::handle carpeta);

/// The same as (record, runner, configuration, markets, genome, time bounds).
py::tuple cargar(py::handle ident, py::handle carpeta);

}  // namespace vardelo::robustez
