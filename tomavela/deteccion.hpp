// The two ways to find a server's clock from its hourly candles. Both give the best clock with its
// score; whether that is good enough is for the caller to say.
#pragma once

#include "comun/python/enlace.hpp"
#include "tomavela/nucleo/apertura.hpp"
#include "tomavela/nucleo/referencia.hpp"

namespace vardelo::tomavela {

std::optional<nucleo::RelojPorApertura> por_apertura(nucleo::Tiempos tiempos, std::int64_t hora);

/// Fetches the months it needs of that Binance pair.
std::optional<nucleo::RelojPorReferencia> por_referencia(nucleo::Tiempos tiempos, std::span<const double> precios,
                                                         std::string_view par);

/// None, or (offset, rule, share of week openings).
py::object detectar(py::handle t_srv, py::handle ancla);

/// None, or (offset, rule, correlation, lead).
py::object detectar_referencia(py::handle t_srv, py::handle cierres, py::handle par);

/// The hourly closes of those (year, month) pairs as a pandas series; None when there are none.
py::object binance(py::handle par, py::handle meses);

py::list tabla_de_referencias();

}  // namespace vardelo::tomavela
