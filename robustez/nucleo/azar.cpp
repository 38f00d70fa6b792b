#include "robustez/nucleo/azar.hpp"

#include <numeric>
#include <utility>

namespace vardelo::robustez::nucleo {
namespace {

constexpr std::size_t VALORES_POR_RESPIRO = std::size_t{1} << 22;
constexpr int BITS_DE_PREFIJO = 31;
constexpr double ESCALA_DE_PREFIJO = std::uint64_t{1} << BITS_DE_PREFIJO;

}  // namespace

Azar::Azar(FuenteDeBits fuente, std::size_t ancho, std::function<void()> respirar)
    : fuente_(fuente),
      respirar_(std::move(respirar)),
      reales_(ancho),
      posiciones_(ancho),
      cubos_(ancho),
      prefijos_(ancho),
      fichas_(ancho) {}

void Azar::contar_fila() {
    sin_respirar_ += reales_.size();
    if (sin_respirar_ < VALORES_POR_RESPIRO) return;
    sin_respirar_ = 0;
    respirar_();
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
void Azar::repartir_en_cubos() {
    const std::size_t ancho = reales_.size();
    const auto cubo = [&](std::size_t i) { return (std::uint64_t{prefijos_[i]} * ancho) >> BITS_DE_PREFIJO; };
    std::ranges::transform(reales_, prefijos_.begin(),
                           [](double clave) { return static_cast<std::int32_t>(clave * ESCALA_DE_PREFIJO); });
    std::ranges::fill(cubos_, 0U);
    for (std::size_t i = 0; i < ancho; ++i) posiciones_[i] = cubos_[cubo(i)]++;
    std::exclusive_scan(cubos_.begin(), cubos_.end(), cubos_.begin(), 0U);
    for (std::size_t i = 0; i < ancho; ++i) posiciones_[i] += cubos_[cubo(i)];
    for (std::size_t i = 0; i < ancho; ++i) fichas_[posiciones_[i]] = std::uint64_t{prefijos_[i]} << 32 | i;
}

/// Settles most buckets without a branch. Left to the insertion sort, each would cost a misprediction.
void Azar::pasar_burbuja() {
    const std::span fichas(fichas_);
    std::uint64_t mayor = fichas.front();
    for (std::size_t i = 1; i < fichas.size(); ++i) {
        const std::uint64_t ficha = fichas[i];
        fichas[i - 1] = std::min(mayor, ficha);
        mayor = std::max(mayor, ficha);
    }
    fichas.back() = mayor;
}

std::span<const std::uint32_t> Azar::permutacion() {
    const std::span<const double> claves = uniformes();
    repartir_en_cubos();
    pasar_burbuja();
    // An insertion sort on the whole keys has the last word.
    for (std::size_t i = 0; i < claves.size(); ++i) {
        const auto nueva = static_cast<std::uint32_t>(fichas_[i]);
        std::size_t hueco = i;
        for (; hueco > 0 && claves[nueva] < claves[posiciones_[hueco - 1]]; --hueco) {
            posiciones_[hueco] = posiciones_[hueco - 1];
        }
        posiciones_[hueco] = nueva;
    }
    return posiciones_;
}

}  // namespace vardelo::robustez::nucleo
