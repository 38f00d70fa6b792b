/*
 * Walks a market file row by row, reading each row's leading time, and collects the rows into a
 * table keyed by it. Both entry points share the same walk, so a row without a usable time stops
 * either of them with an exception.
 */
#include "descargar/nucleo/historia.hpp"

#include <cmath>
#include <stdexcept>

#include "comun/nucleo/numeros.hpp"

namespace vardelo::descargar::nucleo {
namespace {

std::int64_t tiempo_de(const LectorCsv& lector, const Ruta& ruta) {
    const auto queja = [&](const char* motivo) {
        return "la fila " + std::to_string(lector.numero()) + " de " + texto_de(ruta.filename()) + motivo;
    };
    // Must come first, as `front()` on an empty row is undefined.
    if (lector.campos().empty()) throw std::out_of_range(queja(" está en blanco"));
    const auto numero = leer_real(lector.campos().front());
    // NaN can parse as a number but is no time, so it gets the same complaint as plain text.
    if (!numero || std::isnan(*numero)) throw std::invalid_argument(queja(" no empieza por una hora"));
    const auto tiempo = truncar(*numero);
    if (!tiempo) throw std::overflow_error(queja(" tiene una hora imposible"));
    return *tiempo;
}

std::string unir(std::span<const std::string_view> campos) {
    std::string linea;
    for (const std::string_view campo : campos) {
        anadir_campo(linea, campo);
        linea += ',';
    }
    // Takes off the comma after the last field. There must be at least one field, which holds here
    // because `tiempo_de` has already thrown for a blank row.
    linea.pop_back();
    return linea;
}

}  // namespace

void recorrer_historia(const Ruta& ruta, const std::function<void(std::int64_t, const LectorCsv&)>& visitar) {
    if (!existe(ruta)) return;
    const std::string texto = leer_archivo(ruta);
    for (LectorCsv lector(texto, SaltosEntreComillas::de_texto); lector.avanzar();) {
        // The time is checked before the visit, so `visitar` sees the good rows that precede a
        // broken one.
        visitar(tiempo_de(lector, ruta), lector);
    }
}

TablaDeFilas leer_historia(const Ruta& ruta) {
    TablaDeFilas filas;
    recorrer_historia(ruta, [&](std::int64_t tiempo, const LectorCsv& lector) {
        // A quote left open would swallow the rows saved after it, so such a row is spelled again.
        if (lector.fila().find('"') == std::string_view::npos) {
            // Rows without quotes keep their exact text, so reading and saving does not respell
            // their numbers.
            filas.poner(tiempo, lector.fila());
        } else {
            filas.poner(tiempo, unir(lector.campos()));
        }
    });
    return filas;
}

}  // namespace vardelo::descargar::nucleo
