// Rows of random numbers that are, bit for bit, those of a NumPy generator.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "comun/nucleo/respiro.hpp"

namespace vardelo::robustez::nucleo {

/// What every NumPy bit generator offers to native code.
struct FuenteDeBits {
    void* estado;
    double (*real)(void*);
    std::uint32_t (*entero)(void*);
};

/// NumPy fills a matrix row after row, so drawing its rows one at a time gives the same numbers
/// and leaves the same state, without ever holding the matrix. A row is valid until the next draw.
class Azar {
public:
    /// Rows have `ancho` values, at least 2. `respiro` runs every few milliseconds of drawing.
    Azar(FuenteDeBits fuente, std::size_t ancho, Respiro respiro);

    /// `random(ancho)`. The caller may overwrite it.
    std::span<double> uniformes();

    /// `integers(0, ancho, ancho)`.
    std::span<const std::uint32_t> con_reposicion();

    /// `argsort(random(ancho))`, in linear time.
    std::span<const std::uint32_t> permutacion();

private:
    void contar_fila();
    void repartir_en_cubos();
    void pasar_burbuja();

    FuenteDeBits fuente_;
    Respiro respiro_;
    std::size_t sin_respirar_ = 0;
    std::vector<double> reales_;
    std::vector<std::uint32_t> posiciones_;

    // The sort's working space.
    std::vector<std::uint32_t> cubos_;    // of each key
    std::vector<std::uint32_t> cuentas_;  // of each bucket
    std::vector<double> fichas_;
};

/// Calls `tanda` with the size of each batch of `simulaciones`. Within a batch the studies take
/// turns at the generator, so the size of a batch decides which numbers each one gets.
template <class Tanda>
void por_tandas(std::size_t simulaciones, Tanda&& tanda) {
    constexpr std::size_t POR_TANDA = 1000;
    for (std::size_t hechas = 0; hechas < simulaciones; hechas += POR_TANDA) {
        tanda(std::min(POR_TANDA, simulaciones - hechas));
    }
}

}  // namespace vardelo::robustez::nucleo
