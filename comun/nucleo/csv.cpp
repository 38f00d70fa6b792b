/*
 * Splits CSV text into rows and fields, and writes single fields back with quotes where needed.
 * Each `avanzar` eats one row from the front of `resto_`, passing every field to one of two
 * readers that stop at a comma, a line end or the end of the text. Plain fields are views into the
 * caller's text. Quoted ones are rebuilt in `desentrecomillados_`, a deque because adding to it
 * leaves the strings already viewed from `campos_` in place.
 */
#include "comun/nucleo/csv.hpp"

#include <algorithm>

namespace vardelo {
namespace {

constexpr bool es_fin_de_linea(char c) {
    return c == '\n' || c == '\r';
}

bool consumir(std::string_view& texto, char c) {
    if (!texto.starts_with(c)) return false;
    texto.remove_prefix(1);
    return true;
}

void anadir_como_texto(std::string& destino, std::string_view tramo) {
    for (std::size_t cr = tramo.find('\r'); cr != std::string_view::npos; cr = tramo.find('\r')) {
        destino.append(tramo.substr(0, cr)) += '\n';
        // CR LF counts as one break, so "a\r\nb\rc" becomes "a\nb\nc".
        tramo.remove_prefix(tramo.substr(cr).starts_with("\r\n") ? cr + 2 : cr + 1);
    }
    destino += tramo;
}

}  // namespace

bool LectorCsv::avanzar() {
    if (resto_.empty()) return false;
    ++numero_;
    campos_.clear();
    desentrecomillados_.clear();
    const std::string_view inicio = resto_;
    // A row that starts with its line end keeps zero fields, while "a," gives two, the second
    // empty.
    if (!es_fin_de_linea(resto_.front())) {
        do {
            campos_.push_back(consumir(resto_, '"') ? campo_entre_comillas() : campo_simple());
        } while (consumir(resto_, ','));
    }
    fila_ = inicio.substr(0, inicio.size() - resto_.size());
    // CR goes first, so that CR LF is taken as a single end.
    consumir(resto_, '\r');
    consumir(resto_, '\n');
    return true;
}

std::string_view LectorCsv::campo_simple() {
    const auto fin = std::ranges::find_if(resto_, [](char c) { return c == ',' || es_fin_de_linea(c); });
    const std::string_view campo(resto_.begin(), fin);
    resto_.remove_prefix(campo.size());
    return campo;
}

std::string_view LectorCsv::campo_entre_comillas() {
    std::string& campo = desentrecomillados_.emplace_back();
    while (true) {
        const std::string_view tramo = resto_.substr(0, resto_.find('"'));
        if (saltos_ == SaltosEntreComillas::de_texto) {
            anadir_como_texto(campo, tramo);
        } else {
            campo += tramo;
        }
        resto_.remove_prefix(tramo.size());
        consumir(resto_, '"');
        // A second quote right after the first stands for a literal one. An unclosed quote runs to
        // the end of the text, where this also stops.
        if (!consumir(resto_, '"')) break;
        campo += '"';
    }
    campo += campo_simple();  // whatever follows the closing quote still belongs to the field
    return campo;
}

void anadir_campo(std::string& destino, std::string_view campo) {
    if (campo.find_first_of(",\"\r\n") == std::string_view::npos) {
        destino += campo;
        return;
    }
    destino += '"';
    for (const char c : campo) destino.append(c == '"' ? 2 : 1, c);
    destino += '"';
}

}  // namespace vardelo
