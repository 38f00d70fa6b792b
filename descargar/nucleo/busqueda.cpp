/*
 * Matches a search word against a catalogue market, trying the cheap test on its symbol and name
 * first and the translation tables afterwards.
 */
#include "descargar/nucleo/busqueda.hpp"

#include "comun/nucleo/tablas.hpp"

namespace vardelo::descargar::nucleo {
namespace {

/// Two letters are part of too many English words.
constexpr std::size_t LETRAS_PARA_EL_INGLES = 3;

/// Enough for the catalogue, whose capitals are all ASCII.
std::string en_minusculas(std::string_view texto) {
    std::string bajo(texto);
    for (char& c : bajo) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return bajo;
}

}  // namespace

std::optional<std::string_view> traducir(std::span<const Equivalencia> tabla, std::string_view clave) {
    const Equivalencia* fila = buscar_fila(tabla, clave);
    if (fila == nullptr) return std::nullopt;
    return fila->valor;
}

bool encuentra(std::string_view palabra, const Clase& clase, const Mercado& mercado) {
    const auto esta_en = [&](std::string_view texto) { return texto.find(palabra) != std::string_view::npos; };
    const std::string nombre = en_minusculas(mercado.nombre);
    if (esta_en(en_minusculas(mercado.simbolo)) || esta_en(nombre)) return true;
    // The whole name is the key: "Oro" becomes "oro", then "gold", so "gol" matches. A name
    // without a translation gives "", where no word this long can be found.
    if (palabra.size() >= LETRAS_PARA_EL_INGLES && esta_en(traducir(ES_EN, nombre).value_or(""))) return true;
    const auto cripto = traducir(CRIPTO_NOMBRES, palabra);
    // Here the query is the key and must be a complete word: "ether" gives "ETH" and finds
    // ETHUSDT.
    return cripto && clase.nombre == "cripto" && mercado.simbolo.starts_with(*cripto);
}

}  // namespace vardelo::descargar::nucleo
