/*
 * Builds the text parts of an Expert Advisor's file and fills the template with them. Text from a
 * record is brought onto one line and checked before it goes into a name or a comment. `componer`
 * then replaces the placeholders, and `texto_de_recurso` and `contenido_de_archivo` convert line
 * ends on the way in and out, so everything between them works with "\n".
 */
#include "forjasesor/nucleo/asesor.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "comun/nucleo/archivos.hpp"
#include "forjasesor/nucleo/literales.hpp"
#include "forjasesor/nucleo/molde.hpp"

namespace vardelo::forjasesor::nucleo {
namespace {

constexpr std::string_view MARCA_DE_ORDEN = "\xEF\xBB\xBF";
constexpr double HISTORIA_MINIMA = 1500;
constexpr double MARGEN_DE_HISTORIA = 1.1;

/// All that Unicode takes for a line break, since an editor may too. The last three are U+0085, U+2028 and U+2029.
constexpr auto SALTOS_DE_LINEA =
    std::to_array<std::string_view>({"\r\n", "\n", "\r", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"});

std::string en_una_linea(std::string_view texto) {
    std::string linea(texto);
    // The pair "\r\n" is first in the table so that it becomes one space; taken singly, its two
    // characters would leave two.
    for (const std::string_view salto : SALTOS_DE_LINEA) linea = sustituir(linea, salto, " ");
    return linea;
}

}  // namespace

std::string nombre_seguro(std::string_view nombre) {
    std::string linea = en_una_linea(nombre);
    if (linea.find('"') != std::string::npos) throw std::invalid_argument("«" + linea + "» no puede llevar comillas");
    if (linea.find('\0') != std::string::npos) {
        // The explicit length matters: a view made from the bare literal "\0" would be empty.
        throw std::invalid_argument("«" + sustituir(linea, {"\0", 1}, "\\0") + "» no puede llevar el carácter nulo");
    }
    return linea;
}

std::string mercado_visible(std::string_view clave) {
    return sustituir(nombre_seguro(clave), "Y-", "");
}

std::string nombre_de_archivo(std::string_view id, std::string_view sufijo) {
    // The check covers the complete name, so a separator in the id or in the suffix counts alike.
    // Id "12" with suffix "_ABC" gives "Vardelo_12_ABC.mq5".
    std::string nombre = en_una_linea("Vardelo_" + std::string(id) + std::string(sufijo) + ".mq5");
    if (!es_nombre_simple(nombre)) {
        throw std::invalid_argument("no sirve como nombre de archivo: " + nombre);
    }
    return nombre;
}

std::string comentario_de(const Cabecera& cabecera) {
    std::vector<std::string> lineas{"", "Entrada: " + cabecera.entrada};
    for (const std::string& filtro : cabecera.filtros) lineas.push_back("  y si " + filtro);
    lineas.push_back("Salida: " + cabecera.salida);
    lineas.push_back("Mercado del backtest: " + cabecera.mercado + " · velas de " + std::string(cabecera.velas));
    if (!cabecera.cartera.empty()) {
        lineas.push_back("Cartera: la misma regla en " + unir(cabecera.cartera, ", ") +
                         " a la vez; este Expert Advisor es el de " + cabecera.mercado + " y usa 1/" +
                         std::to_string(cabecera.cartera.size()) + " del capital.");
    }
    // Line breaks are removed after the lines are put together. A break left inside a rule text
    // would start a line without "//|", and the compiler would read the rest as code.
    for (std::string& linea : lineas) linea = "//| " + en_una_linea(linea);
    return unir(lineas, "\n");
}

bool en_horario_regular(std::string_view clase, const Temporalidad& velas) {
    return (clase == "accion" || clase == "etf") && velas.agrupar == 0;
}

std::string literal_de_historia(double necesarias) {
    // A tenth more than the rule needs, cut to a whole number and at least 1500: 2000 becomes
    // 2200, while 1000 gives 1100 and so 1500. A value that is not finite skips the minimum,
    // because `max` would turn minus infinity into an ordinary 1500.
    const double velas = std::trunc(necesarias * MARGEN_DE_HISTORIA);
    return cifras_de_int(literal_entero(std::isfinite(velas) ? std::max(velas, HISTORIA_MINIMA) : velas));
}

std::string componer(std::string_view plantilla, std::span<const Valor> valores) {
    return rellenar(plantilla, [&](std::string_view clave) -> std::optional<std::string> {
        const auto valor = std::ranges::find(valores, clave, &Valor::clave);
        if (valor == valores.end()) return std::nullopt;
        // The nested call sees just the entries after this one, so the list shrinks at each level
        // and the recursion must end, even if a value names its own placeholder.
        return valor->origen == Origen::registro ? valor->texto : componer(valor->texto, {valor + 1, valores.end()});
    });
}

std::string texto_de_recurso(std::string_view contenido) {
    if (contenido.starts_with(MARCA_DE_ORDEN)) contenido.remove_prefix(MARCA_DE_ORDEN.size());
    // The pairs go first; otherwise each "\r\n" would turn into two line ends.
    return sustituir(sustituir(contenido, "\r\n", "\n"), "\r", "\n");
}

// Expects "\n" alone as line end: a "\r\n" already in the text would come out as "\r\r\n".
std::string contenido_de_archivo(std::string_view codigo) {
    return std::string(MARCA_DE_ORDEN) + sustituir(codigo, "\n", "\r\n");
}

}  // namespace vardelo::forjasesor::nucleo
