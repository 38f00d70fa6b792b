/*
 * Reads the header line of an export into key and value pairs, and counts its candles from line
 * starts alone. Both work on raw bytes in stretches, so a large file is never held whole just to
 * be counted.
 */
#include "tomavela/nucleo/cabecera.hpp"

#include <algorithm>
#include <string_view>

namespace vardelo::tomavela::nucleo {
namespace {

constexpr std::string_view MAGIA = "#VD1";
constexpr std::size_t LINEAS_SIN_VELA = 2;
constexpr std::size_t TROZO_DE_CABECERA = 1024;
constexpr std::size_t TROZO_DE_CUENTA = std::size_t{256} * 1024;

// Unicode's white space and word characters, as far as Latin-1 goes.
constexpr std::string_view BLANCOS = " \t\n\v\f\r\x1c\x1d\x1e\x1f\x85\xa0";

// The cast matters: where `char` is signed, accented Latin-1 letters would be negative and fail
// the range tests.
bool es_de_palabra(char c) {
    constexpr std::string_view SUELTOS = "_\xaa\xb2\xb3\xb5\xb9\xba\xbc\xbd\xbe";
    const auto u = static_cast<unsigned char>(c);
    const bool acentuada = u >= 0xc0 && u != 0xd7 && u != 0xf7;
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || acentuada ||
           SUELTOS.find(c) != std::string_view::npos;
}

// Blank text comes out empty: the first search finds nothing and the whole is removed, then `npos
// + 1` wraps to 0.
std::string_view recortar(std::string_view texto) {
    texto.remove_prefix(std::min(texto.find_first_not_of(BLANCOS), texto.size()));
    return texto.substr(0, texto.find_last_not_of(BLANCOS) + 1);
}

/// Gives up early on a file of another kind, which may be huge and have no line end.
std::string primera_linea(const Ruta& ruta) {
    Archivo archivo(ruta, sistema::Modo::leer);
    std::string texto;
    while (true) {
        // Asking for as much as is already held doubles the text each round (1024, 2048, 4096...),
        // so searching it again from the start stays cheap.
        const bool hay_mas = archivo.leer(texto, std::max(TROZO_DE_CABECERA, texto.size()));
        const std::size_t fin = texto.find_first_of("\r\n");
        // True while the text could still become the magic: "#V" or nothing yet keeps the loop
        // going, "ti" ends it.
        const bool promete = MAGIA.starts_with(recortar(texto).substr(0, MAGIA.size()));
        if (fin != std::string::npos || !hay_mas || !promete) return texto.substr(0, fin);
    }
}

// Each "=" with a word before it may open a pair. In "a=x y b=2" the value of a is "x y", known
// only once b is found, so a value is filled in when the next key appears or the text ends.
Pares pares_de(std::string_view texto) {
    Pares pares;
    std::size_t valor = 0;  // where the value of the last pair starts
    for (auto igual = texto.find('='); igual != std::string_view::npos; igual = texto.find('=', igual + 1)) {
        std::size_t clave = igual;
        while (clave > 0 && es_de_palabra(texto[clave - 1])) --clave;
        if (clave == igual) continue;
        if (!pares.empty()) {
            // In "a=1;b=2" or "a=b=c" no space precedes the second word, so it stays in the value
            // of a. The index cannot fall below 0: the "=" of the earlier pair stops the walk
            // back.
            if (texto[clave - 1] != ' ') continue;
            pares.back().second = recortar(texto.substr(valor, clave - valor));
        }
        pares.emplace_back(texto.substr(clave, igual - clave), "");
        valor = igual + 1;
    }
    if (!pares.empty()) pares.back().second = recortar(texto.substr(valor));
    return pares;
}

}  // namespace

std::optional<Pares> leer_cabecera(const Ruta& ruta) {
    const std::string texto = primera_linea(ruta);
    const std::string_view linea = recortar(texto);
    if (!linea.starts_with(MAGIA)) return std::nullopt;
    return pares_de(linea.substr(std::min(MAGIA.size() + 1, linea.size())));  // any one character follows the magic
}

std::size_t contar_velas(const Ruta& ruta) {
    Archivo archivo(ruta, sistema::Modo::leer);
    std::size_t lineas = 0;
    std::string trozo = "\n";  // each stretch begins with the last character of the one before
    for (bool hay_mas = true; hay_mas; trozo.erase(0, trozo.size() - 1)) {
        hay_mas = archivo.leer(trozo, TROZO_DE_CUENTA);
        for (std::size_t i = 1; i < trozo.size(); ++i) {
            // A line counts at its first character, so a final line end adds none. "\r\n" counts
            // once, even when split between two stretches, thanks to the character carried over.
            // Four lines give 2 candles; fewer than two give 0.
            const bool empieza_linea = trozo[i - 1] == '\n' || (trozo[i - 1] == '\r' && trozo[i] != '\n');
            lineas += empieza_linea ? 1 : 0;
        }
    }
    return lineas - std::min(lineas, LINEAS_SIN_VELA);
}

}  // namespace vardelo::tomavela::nucleo
