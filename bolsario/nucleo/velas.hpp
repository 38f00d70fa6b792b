// Candles and their market file.
#pragma once

#include <cstdint>
#include <span>

#include "comun/nucleo/archivos.hpp"

namespace vardelo::bolsario::nucleo {

struct Vela {
    std::int64_t inicio;  ///< seconds since the epoch, UTC
    double apertura;
    double maximo;
    double minimo;
    double cierre;
    double volumen;
};

/// Replaces a market file with these candles, in one step.
void guardar_velas(const Ruta& ruta, std::span<const Vela> velas);

}  // namespace vardelo::bolsario::nucleo
