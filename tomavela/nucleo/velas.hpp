// The candles of an export as a market file holds them: only those with four positive prices, in
// ascending UTC time, each time once.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "comun/nucleo/archivos.hpp"
#include "comun/nucleo/respiro.hpp"
#include "tomavela/nucleo/tabla.hpp"

namespace vardelo::tomavela::nucleo {

class Velas {
public:
    /// `utc` has one time for each row of the table, which must outlive this.
    Velas(const Tabla& tabla, std::vector<std::int64_t> utc);

    std::size_t cuantas() const { return filas_.size(); }
    std::int64_t tiempo(std::size_t vela) const { return utc_[filas_[vela]]; }

    /// Replaces the file in one step.
    void guardar(const Ruta& ruta, const Respiro& respiro) const;

private:
    std::vector<std::int64_t> utc_;
    std::array<const Columna*, 5> columnas_;  ///< the four prices and the volume
    std::vector<std::size_t> filas_;
};

}  // namespace vardelo::tomavela::nucleo
