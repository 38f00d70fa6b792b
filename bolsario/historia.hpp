// The history of one contract, fetched piece by piece.
#pragma once

#include "bolsario/nucleo/velas.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo::bolsario {

struct Historia {
    std::vector<nucleo::Vela> velas;
    py::object corte;  ///< a text saying why paging was cut short; null when it ran to its end
};

/// One request. An answer without bars is an empty list.
py::object pedir(py::handle ib, py::handle contrato, py::handle fin, py::handle trozo, py::handle barra,
                 py::handle precio);

/// Pages `anos` years back, telling `aviso` how far it has come after each piece. A request that
/// fails or is refused is no error: the candles gathered by then come back with the reason.
Historia paginar(py::handle ib, py::handle contrato, std::string_view tipo, std::string_view velas, double anos,
                 const std::function<void(const py::str&)>& aviso);

/// The same for the interpreter: only the candles, each a list of six.
py::list historia(py::handle ib, py::handle contrato, py::handle tipo, py::handle velas, py::handle anos,
                  py::handle aviso);

}  // namespace vardelo::bolsario
