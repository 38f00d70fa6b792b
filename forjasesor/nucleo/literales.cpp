/*
 * Turns doubles and digit strings into number texts for generated MQL5. Integral doubles share one
 * digit writer, so -0.0 comes out as "0.0" without a sign, and the checks throw before any text is
 * returned.
 */
#include "forjasesor/nucleo/literales.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "comun/nucleo/numeros.hpp"

namespace vardelo::forjasesor::nucleo {

std::string literal_real(double x) {
    return std::isfinite(x) && x == std::trunc(x) ? literal_entero(x) + ".0" : texto_real(x);
}

std::string literal_finito(double x) {
    if (!std::isfinite(x))
        throw std::invalid_argument("el número «" + texto_real(x) + "» no se puede escribir en MQL5");
    return literal_real(x);
}

std::string literal_entero(double x) {
    if (std::isnan(x)) throw std::invalid_argument("cannot convert float NaN to integer");
    if (std::isinf(x)) throw std::overflow_error("cannot convert float infinity to integer");
    const double entero = std::nearbyint(x);
    if (entero == 0) return "0";  // never "-0"
    // The largest double has 309 digits, max_exponent10 + 1, and a minus sign takes one more, so
    // 310 characters hold any result.
    std::array<char, std::numeric_limits<double>::max_exponent10 + 2> cifras{};
    const auto escrito =
        std::to_chars(cifras.data(), cifras.data() + cifras.size(), entero, std::chars_format::fixed, 0);
    return {cifras.data(), escrito.ptr};
}

std::string cifras_de_int(std::string cifras) {
    using Int = std::numeric_limits<std::int32_t>;  // MQL5's int has 32 bits on every terminal
    // No value read counts as too large: 2147483648 is refused, -2147483648 passes, and the digits
    // return as they came.
    const auto valor = leer_entero(cifras);
    if (!valor || *valor < Int::min() || *valor > Int::max()) {
        throw std::invalid_argument("el número «" + cifras + "» no cabe en un int de MQL5");
    }
    return cifras;
}

}  // namespace vardelo::forjasesor::nucleo
