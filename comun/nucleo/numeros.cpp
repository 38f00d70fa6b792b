#include "comun/nucleo/numeros.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#if __has_include(<xlocale.h>)
#include <xlocale.h>
#endif

namespace vardelo {
namespace {

/// From here on a double has no fraction, and not every whole number is a double.
constexpr double FIN_DE_LOS_ENTEROS = 0x1p53;

/// Those that a double holds exactly.
constexpr std::array POTENCIAS_DE_DIEZ{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Prices have few digits, and files hold millions of them, so both directions take a short cut.
// Up to 15 digits make an exact double, so one division rounds as the general way does; and no two
// such decimals share a double, so one that reads back as `x` is its shortest form.
constexpr std::size_t CIFRAS_EXACTAS = 15;

/// False, appending nothing, unless `x` has at most seven digits before the point and eight after.
bool anadir_precio(std::string& destino, double x) {
    constexpr std::uint64_t UNIDAD = 100'000'000;
    if (!(x >= 1e-4 && x < 1e7)) return false;
    const std::int64_t cifras = std::llrint(x * UNIDAD);
    if (static_cast<double>(cifras) / UNIDAD != x) return false;
    std::array<char, 24> texto{};
    char* const punto = std::to_chars(texto.data(), &texto[8], cifras / UNIDAD).ptr;
    // A leading 1 keeps the zeros of the fraction, and leaves its place to the point.
    char* fin = std::to_chars(punto, &texto.back(), static_cast<std::uint32_t>(UNIDAD + cifras % UNIDAD)).ptr;
    *punto = '.';
    while (fin[-1] == '0' && fin[-2] != '.') --fin;
    destino.append(texto.data(), static_cast<std::size_t>(fin - texto.data()));
    return true;
}

/// Takes off what the interpreter allows around a number and `from_chars` does not.
std::string_view desnudar(std::string_view texto) {
    const auto es_blanco = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!texto.empty() && es_blanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && es_blanco(texto.back())) texto.remove_suffix(1);
    if (texto.starts_with('+') && !texto.starts_with("+-")) texto.remove_prefix(1);
    return texto;
}

#if defined(__cpp_lib_to_chars)

/// Infinity or zero, for a well-formed number that no double can hold.
double fuera_de_rango(std::string_view texto) {
    const auto e = std::min(texto.find_first_of("eE"), texto.size());
    const auto punto = std::min(texto.find('.'), e);
    const auto primera_cifra = texto.find_first_of("123456789");
    const double exponente = e < texto.size() ? leer_real(texto.substr(e + 1)).value_or(0.0) : 0.0;
    const double orden = static_cast<double>(punto) - static_cast<double>(primera_cifra) + exponente;
    const double magnitud = orden > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return texto.starts_with('-') ? -magnitud : magnitud;
}

std::optional<double> convertir(std::string_view texto) {
    double x = 0.0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), x);
    if (fin != texto.data() + texto.size()) return std::nullopt;
    return error == std::errc::result_out_of_range ? fuera_de_rango(texto) : x;
}

#else  // libc++, which Apple uses, may have no from_chars for double.

std::optional<double> convertir(std::string_view texto) {
    if (texto.starts_with('+') || texto.find_first_of("xX \t\n\v\f\r") != texto.npos) return std::nullopt;
    static const locale_t NEUTRO = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copia(texto);
    char* fin = nullptr;
    const double x = strtod_l(copia.c_str(), &fin, NEUTRO);
    if (fin != copia.c_str() + copia.size()) return std::nullopt;
    return x;
}

#endif

}  // namespace

void anadir_real(std::string& destino, double x) {
    if (anadir_precio(destino, x)) return;
    if (std::isnan(x)) {
        destino += "nan";
        return;
    }
    const bool posicional = x == 0.0 || (std::abs(x) >= 1e-4 && std::abs(x) < 1e16);
    const auto forma = posicional ? std::chars_format::fixed : std::chars_format::scientific;
    std::array<char, 32> cifras{};
    const char* fin = std::to_chars(cifras.data(), cifras.data() + cifras.size(), x, forma).ptr;
    destino.append(cifras.data(), static_cast<std::size_t>(fin - cifras.data()));
    if (posicional && x == std::trunc(x)) destino += ".0";
}

std::string texto_real(double x) {
    std::string texto;
    anadir_real(texto, x);
    return texto;
}

void anadir_entero(std::string& destino, std::int64_t n) {
    std::array<char, 24> cifras{};
    const char* fin = std::to_chars(cifras.data(), cifras.data() + cifras.size(), n).ptr;
    destino.append(cifras.data(), static_cast<std::size_t>(fin - cifras.data()));
}

std::string con_ceros(std::int64_t n, std::size_t ancho) {
    std::string texto = std::to_string(n);
    if (texto.size() < ancho) texto.insert(n < 0 ? 1 : 0, ancho - texto.size(), '0');
    return texto;
}

std::string con_miles(std::uint64_t n) {
    std::string texto = std::to_string(n);
    for (auto cifras = texto.size(); cifras > 3; cifras -= 3) texto.insert(cifras - 3, 1, '.');
    return texto;
}

double detalle::leer_precio(std::string_view texto) {
    if (texto.empty() || texto.size() > CIFRAS_EXACTAS || texto == ".") return -1.0;
    std::int64_t cifras = 0;
    const auto leer_cifras = [&] {
        std::size_t n = 0;
        for (; n < texto.size() && texto[n] >= '0' && texto[n] <= '9'; ++n) cifras = cifras * 10 + (texto[n] - '0');
        texto.remove_prefix(n);
        return n;
    };
    leer_cifras();
    if (texto.starts_with('.')) texto.remove_prefix(1);
    const std::size_t decimales = leer_cifras();
    if (!texto.empty()) return -1.0;
    return static_cast<double>(cifras) / POTENCIAS_DE_DIEZ[decimales];
}

std::optional<double> detalle::leer_cualquier_real(std::string_view texto) {
    texto = desnudar(texto);
    if (texto.empty() || texto.ends_with(')')) return std::nullopt;  // C also reads "nan(...)"
    return convertir(texto);
}

std::optional<std::int64_t> leer_entero(std::string_view texto) {
    texto = desnudar(texto);
    std::int64_t n = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
    if (error != std::errc{} || fin != texto.data() + texto.size()) return std::nullopt;
    return n;
}

std::optional<std::int64_t> truncar(double x) {
    if (x >= -0x1p63 && x < 0x1p63) return static_cast<std::int64_t>(x);
    return std::nullopt;
}

double redondear(double x, int decimales) {
    const double escala = POTENCIAS_DE_DIEZ.at(decimales);
    const double escalado = x * escala;
    if (!(std::abs(escalado) < FIN_DE_LOS_ENTEROS)) return x;
    double entero = std::nearbyint(escalado);
    if (std::abs(escalado - entero) == 0.5) {
        // The product was rounded itself. What it lost tells a true tie from a near miss.
        const double perdido = std::fma(x, escala, -escalado);
        if (perdido > 0) entero = std::ceil(escalado);
        if (perdido < 0) entero = std::floor(escalado);
    }
    return entero / escala;
}

double redondear_como_numpy(double x, int decimales) {
    const double escala = POTENCIAS_DE_DIEZ.at(decimales);
    return std::nearbyint(x * escala) / escala;
}

}  // namespace vardelo
