#include "robustez/nucleo/azar.hpp"

#include <bit>
#include <numeric>
#include <utility>

namespace vardelo::robustez::nucleo {
namespace {

constexpr std::size_t VALORES_POR_RESPIRO = std::size_t{1} << 22;

/// A token is a key whose low half has given way to its position. It sorts nearly as the key does,
/// and, being a double, its `min` and `max` compile without branches.
double ficha_de(double clave, std::uint64_t posicion) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(clave) >> 32 << 32 | posicion);
}

std::uint32_t posicion_de(double ficha) {
    return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(ficha));
}

}  // namespace

Azar::Azar(FuenteDeBits fuente, std::size_t ancho, Respiro respiro)
    : fuente_(fuente),
      respiro_(std::move(respiro)),
      reales_(ancho),
      posiciones_(ancho),
      cubos_(ancho),
      cuentas_(ancho),
      fichas_(ancho) {}

void Azar::contar_fila() {
    sin_respirar_ += reales_.size();
    if (sin_respirar_ < VALORES_POR_RESPIRO) return;
    sin_respirar_ = 0;
    respiro_();
}

std::span<double> Azar::uniformes() {
    contar_fila();
    const FuenteDeBits fuente = fuente_;
    for (double& real : reales_) real = fuente.real(fuente.estado);
    return reales_;
}

/// Lemire's method, as in NumPy: the high half of a product, drawn again for the few values that
/// would favour some positions.
std::span<const std::uint32_t> Azar::con_reposicion() {
    contar_fila();
    const FuenteDeBits fuente = fuente_;
    const std::uint64_t ancho = posiciones_.size();
    const std::uint64_t sobrantes = (std::uint64_t{1} << 32) % ancho;
    for (std::uint32_t& posicion : posiciones_) {
        std::uint64_t producto = 0;
        do {
            producto = fuente.entero(fuente.estado) * ancho;
        } while (static_cast<std::uint32_t>(producto) < sobrantes);
        posicion = static_cast<std::uint32_t>(producto >> 32);
    }
    return posiciones_;
}

/// Uniform keys fall about one to a bucket, so this leaves each a step or two from its place.
/// Simple loops in a row run faster than one that does it all.
void Azar::repartir_en_cubos() {
    const std::size_t ancho = reales_.size();
    std::ranges::transform(reales_, cubos_.begin(), [escala = static_cast<double>(ancho)](double clave) {
        return static_cast<std::int32_t>(clave * escala);
    });
    std::ranges::fill(cuentas_, 0U);
    for (std::size_t i = 0; i < ancho; ++i) posiciones_[i] = cuentas_[cubos_[i]]++;
    std::exclusive_scan(cuentas_.begin(), cuentas_.end(), cuentas_.begin(), 0U);
    for (std::size_t i = 0; i < ancho; ++i) posiciones_[i] += cuentas_[cubos_[i]];
    for (std::size_t i = 0; i < ancho; ++i) fichas_[posiciones_[i]] = ficha_de(reales_[i], i);
}

/// Two of these passes settle nearly every bucket without a branch. Left to the insertion sort, each
/// bucket would cost a misprediction.
void Azar::pasar_burbuja() {
    double mayor = fichas_.front();
    for (std::size_t i = 1; i < fichas_.size(); ++i) {
        const double ficha = fichas_[i];
        fichas_[i - 1] = std::min(mayor, ficha);
        mayor = std::max(mayor, ficha);
    }
    fichas_.back() = mayor;
}

std::span<const std::uint32_t> Azar::permutacion() {
    const std::span<const double> claves = uniformes();
    repartir_en_cubos();
    pasar_burbuja();
    pasar_burbuja();
    std::ranges::transform(fichas_, posiciones_.begin(), posicion_de);
    // An insertion sort on the whole keys has the last word.
    for (std::size_t i = 1; i < claves.size(); ++i) {
        for (std::size_t j = i; j > 0 && claves[posiciones_[j]] < claves[posiciones_[j - 1]]; --j) {
            std::swap(posiciones_[j], posiciones_[j - 1]);
        }
    }
    return posiciones_;
}

}  // namespace vardelo::robustez::nucleo
