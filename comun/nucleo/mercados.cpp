/*
 * Composes market file names and makes symbols fit for them, by plain string work without shared
 * state.
 */
#include "comun/nucleo/mercados.hpp"

namespace vardelo {
namespace {

constexpr std::size_t LARGO_DE_SIMBOLO = 20;

}  // namespace

bool es_de_minutos(std::string_view velas) {
    return velas == "1m" || velas == "5m";
}

std::string nombre_base(std::string_view clase, std::string_view simbolo, std::string_view velas) {
    std::string nombre(clase);
    // Only "1d" gets the "Y-" mark; a timeframe that is neither daily nor in minutes yields the
    // same bare name as "1h".
    nombre.append(velas == "1d" ? "_Y-" : "_").append(simbolo);
    if (es_de_minutos(velas)) nombre.append("_").append(velas);
    return nombre;
}

std::string limpiar_simbolo(std::string_view simbolo) {
    std::string limpio;
    for (const char c : simbolo) {
        // Lower-case letters are dropped, not converted: "EURUSDm" gives "EURUSD".
        const bool vale = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (vale && limpio.size() < LARGO_DE_SIMBOLO) limpio += c;
    }
    return limpio;
}

std::string marcar_simbolo(std::string_view simbolo, std::string_view marca) {
    // The symbol gives way, not the mark: with "-MT5" only its first 16 characters stay.
    return std::string(simbolo.substr(0, LARGO_DE_SIMBOLO - marca.size())).append(marca);
}

}  // namespace vardelo
