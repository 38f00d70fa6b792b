// Which of Binance's monthly archives a market file needs, and how they become its rows.
#pragma once

#include <vector>

#include "comun/nucleo/filas.hpp"
#include "descargar/nucleo/calendario.hpp"

namespace vardelo::descargar::nucleo {

inline constexpr Mes PRIMER_MES_DE_BINANCE{2018, 1};

/// The months up to today's: from the newest stored one or, without rows, from `primero`.
std::vector<Mes> meses_de_binance(std::span<const TablaDeFilas::Fila> filas, Mes primero, std::int64_t hoy);

/// Adds the candles of an archive's text, with the archive's own spelling of each number.
/// An archive with a broken row throws and adds nothing.
void fundir_mes_de_binance(TablaDeFilas& filas, std::string_view texto);

}  // namespace vardelo::descargar::nucleo
