/*
 * Sorts instruments into classes and gives the hour at which their week opens, from fixed word
 * tables. The broker's group path is searched first, and the symbol's own spelling settles what
 * the path does not. Matching is case-sensitive: path words are lower case, symbol tables upper
 * case.
 */
#include "tomavela/nucleo/simbolos.hpp"

#include <algorithm>
#include <iterator>
#include <span>

namespace vardelo::tomavela::nucleo {
namespace {

using Palabras = std::span<const std::string_view>;

// Order in the table decides, not position in the path: "stock index" holds both words but gives
// "indice", because "index" is listed before "stock".
struct Pista {
    std::string_view palabra;
    std::string_view clase;
};

/// The first one found in the path decides.
constexpr auto PISTAS = std::to_array<Pista>({
    {"crypto", "cripto"},
    {"forex", "forex"},
    {"fx", "forex"},
    {"metal", "materia"},
    {"energ", "materia"},
    {"commod", "materia"},
    {"agri", "materia"},
    {"indic", "indice"},
    {"index", "indice"},
    {"cash", "indice"},
    {"etf", "etf"},
    {"stock", "accion"},
    {"share", "accion"},
    {"equit", "accion"},
});

constexpr auto METALES = std::to_array<std::string_view>({"XAU", "XAG", "XPT", "XPD"});
constexpr auto CRUDOS = std::to_array<std::string_view>({"OIL", "BRENT", "WTI"});
constexpr auto CRIPTOS = std::to_array<std::string_view>({"BTC", "ETH", "XRP", "LTC", "SOL", "ADA"});
// Some of these hold a digit, so they can match only the full symbol and not its bare letters.
constexpr auto OTROS_INDICES =
    std::to_array<std::string_view>({"GER", "DAX", "UK1", "FRA", "JP2", "JPN", "AUS", "EU5", "ESP", "HK5"});

/// A space in one of these names is optional.
constexpr auto INDICES_EEUU =
    std::to_array<std::string_view>({"US 30", "US 100", "US 500", "USTEC", "NAS 100", "NDX", "SPX 500", "SP 500",
                                     "DJ 30", "DJI", "USA 30", "USA 500", "USTECH", "WS30"});

constexpr std::size_t LARGO_DE_DIVISA = 3;
constexpr int APERTURA_DE_DIVISAS = 17;
constexpr int APERTURA_DE_FUTUROS = 18;

bool contiene(std::string_view texto, std::string_view parte) {
    return texto.find(parte) != std::string_view::npos;
}

bool empieza_por_alguna(std::string_view texto, Palabras palabras) {
    return std::ranges::any_of(palabras, [&](std::string_view palabra) { return texto.starts_with(palabra); });
}

// Searched anywhere, unlike the other symbol tables, because names such as USOIL put the market
// before the product.
bool es_crudo(std::string_view letras) {
    return std::ranges::any_of(CRUDOS, [&](std::string_view crudo) { return contiene(letras, crudo); });
}

// Exactly six capitals: a suffix in lower case, as in "EURUSD.r", is gone by now, but one more
// capital rules the pair out.
bool es_par_de_divisas(std::string_view letras) {
    return letras.size() == 2 * LARGO_DE_DIVISA && empieza_por_alguna(letras, DIVISAS) &&
           empieza_por_alguna(letras.substr(LARGO_DE_DIVISA), DIVISAS);
}

// Tried with and without the space, so "US 30" covers both "US 30.cash" and "US30".
bool es_indice_eeuu(std::string_view simbolo) {
    return std::ranges::any_of(INDICES_EEUU, [&](std::string_view nombre) {
        std::string junto(nombre);
        std::erase(junto, ' ');
        return simbolo.starts_with(nombre) || simbolo.starts_with(junto);
    });
}

}  // namespace

// Gives the rule of `es_indice_eeuu` as a regular expression: "US 30" becomes "US ?30". The names
// go in unescaped, so they must hold no special characters.
std::string patron_de_indices_eeuu() {
    std::string patron = "^(";
    for (const std::string_view nombre : INDICES_EEUU) {
        for (const char c : nombre) {
            patron += c;
            if (c == ' ') patron += '?';
        }
        patron += '|';
    }
    // Turns the "|" left after the last name into the closing bracket; a bare "|)" would match any
    // symbol.
    patron.back() = ')';
    return patron;
}

// Digits, signs and lower case are dropped: "US500.cash" leaves "US".
std::string letras_de(std::string_view simbolo) {
    std::string letras;
    std::ranges::copy_if(simbolo, std::back_inserter(letras), [](char c) { return c >= 'A' && c <= 'Z'; });
    return letras;
}

std::string_view clase_de(std::string_view grupo, std::string_view simbolo) {
    for (const auto& [palabra, clase] : PISTAS) {
        if (contiene(grupo, palabra)) return clase;
    }
    const std::string letras = letras_de(simbolo);
    // Before the currency test, so that XAUUSD is "materia" whatever `DIVISAS` lists.
    if (empieza_por_alguna(letras, METALES) || es_crudo(letras)) return "materia";
    if (es_par_de_divisas(letras)) return "forex";
    // Both spellings are needed: the letters find ".GER40" despite its dot, while "UK100" is found
    // only by the symbol, as its letters lose the 1.
    const bool otro_indice = empieza_por_alguna(letras, OTROS_INDICES) || empieza_por_alguna(simbolo, OTROS_INDICES);
    if (otro_indice || es_indice_eeuu(simbolo)) return "indice";
    // Whatever nothing else recognises, even an empty symbol, ends up as "accion".
    return empieza_por_alguna(letras, CRIPTOS) ? "cripto" : "accion";
}

// No value for the rest, such as crude or GER40, which therefore have no opening hour to be tested
// against.
std::optional<int> hora_de_apertura(std::string_view simbolo, bool es_forex) {
    if (es_forex) return APERTURA_DE_DIVISAS;
    if (empieza_por_alguna(letras_de(simbolo), METALES) || es_indice_eeuu(simbolo)) return APERTURA_DE_FUTUROS;
    return std::nullopt;
}

}  // namespace vardelo::tomavela::nucleo
