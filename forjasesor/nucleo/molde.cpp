/*
 * Fills, replaces and joins pieces of text. Both searching functions cut the part already handled
 * off the front of the view, so a search never sees what was inserted.
 */
#include "forjasesor/nucleo/molde.hpp"

namespace vardelo::forjasesor::nucleo {
namespace {

constexpr std::string_view ABRE = "{{";
constexpr std::string_view CIERRA = "}}";

}  // namespace

std::string rellenar(std::string_view molde, const Huecos& huecos) {
    std::string texto;
    for (auto cierre = molde.find(CIERRA); cierre != std::string_view::npos; cierre = molde.find(CIERRA)) {
        const std::string_view trozo = molde.substr(0, cierre);
        molde.remove_prefix(cierre + CIERRA.size());
        // The nearest opening before the close counts: in "{{a{{b}}" the slot is b, and "{{a"
        // stays as plain text.
        const auto apertura = trozo.rfind(ABRE);
        const auto valor =
            apertura == std::string_view::npos ? std::nullopt : huecos(trozo.substr(apertura + ABRE.size()));
        if (valor) {
            texto.append(trozo.substr(0, apertura)).append(*valor);
        } else {
            // An unknown name, or a close without an opening, is copied through with its braces.
            texto.append(trozo).append(CIERRA);
        }
    }
    return texto.append(molde);
}

std::string sustituir(std::string_view texto, std::string_view viejo, std::string_view nuevo) {
    std::string resultado;
    // An empty viejo would be found at 0 with nothing removed, and the loop would not end.
    for (auto sitio = texto.find(viejo); sitio != std::string_view::npos; sitio = texto.find(viejo)) {
        resultado.append(texto.substr(0, sitio)).append(nuevo);
        texto.remove_prefix(sitio + viejo.size());
    }
    return resultado.append(texto);
}

std::string unir(std::span<const std::string> textos, std::string_view separador) {
    std::string resultado;
    for (std::size_t i = 0; i < textos.size(); ++i) resultado.append(i == 0 ? "" : separador).append(textos[i]);
    return resultado;
}

}  // namespace vardelo::forjasesor::nucleo
