// Numbers as the interpreter writes, reads and rounds them, whatever the C locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardelo {

/// Appends `repr(x)`: the shortest digits that read back as `x` ("3.0", "1e-05", "1e+16", "nan").
void anadir_real(std::string& destino, double x);
std::string texto_real(double x);

/// Appends the decimal digits of `n`.
void anadir_entero(std::string& destino, std::int64_t n);

/// The digits of `n` with leading zeros up to `ancho` characters ("03").
std::string con_ceros(std::int64_t n, std::size_t ancho);

/// A count for people, with a dot between thousands ("1.234.567").
std::string con_miles(std::uint64_t n);

namespace detalle {
/// Negative unless the text is a few digits with at most one point among them.
double leer_precio(std::string_view texto);
std::optional<double> leer_cualquier_real(std::string_view texto);
}  // namespace detalle

/// `float(texto)` for ASCII text without underscores; nothing when it spells no number.
/// Inline because handing an `optional` out of a call costs as much as reading a price.
inline std::optional<double> leer_real(std::string_view texto) {
    double x = detalle::leer_precio(texto);
    if (x < 0) {
        const auto otro = detalle::leer_cualquier_real(texto);
        if (!otro) return std::nullopt;
        x = *otro;
    }
    return x;
}

/// `int(texto)` under the same terms; nothing also when it does not fit.
std::optional<std::int64_t> leer_entero(std::string_view texto);

/// `int(x)`: cut toward zero; nothing for NaN and for what does not fit.
std::optional<std::int64_t> truncar(double x);

/// `round(x, decimales)`: decided on the exact binary value, ties to even. 0 to 22 decimals.
double redondear(double x, int decimales);

/// `numpy.round(x, decimales)`: scales first, so 2.675 gives 2.68 where `redondear` gives 2.67.
double redondear_como_numpy(double x, int decimales);

/// `a // b` for a positive `b`.
constexpr std::int64_t cociente(std::int64_t a, std::int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

/// `a % b` for a positive `b`: never negative.
constexpr std::int64_t resto(std::int64_t a, std::int64_t b) {
    return a % b + (a % b < 0 ? b : 0);
}

}  // namespace vardelo
