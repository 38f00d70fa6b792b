/*
 * Collects rows as they arrive and sorts them only on demand. `poner` copies the line into the
 * last text block and records a view of it, while `en_orden_` marks the leading rows already
 * sorted and unique. `ordenadas` merges in whatever lies past that mark and drops repeated times,
 * and `guardar` writes its result.
 */
#include "comun/nucleo/filas.hpp"

#include <algorithm>

namespace vardelo {
namespace {

constexpr std::string_view FIN_DE_FILA = "\r\n";
constexpr std::size_t BYTES_POR_BLOQUE = std::size_t{1} << 20;

constexpr auto es_anterior = [](const TablaDeFilas::Fila& a, const TablaDeFilas::Fila& b) {
    return a.tiempo < b.tiempo;
};

}  // namespace

void TablaDeFilas::poner(std::int64_t tiempo, std::string_view linea) {
    const std::size_t largo = linea.size() + FIN_DE_FILA.size();
    // A line too long for a standard block gets one of its own size.
    if (bloques_.empty() || bloques_.back().capacity() - bloques_.back().size() < largo) {
        bloques_.emplace_back().reserve(std::max(largo, BYTES_POR_BLOQUE));
    }
    const std::string_view bloque = bloques_.back().append(linea).append(FIN_DE_FILA);
    // Worked out before the row is added. An equal time also stops the mark, leaving the duplicate
    // to `ordenadas`.
    const bool sigue_en_orden = en_orden_ == filas_.size() && (vacia() || filas_.back().tiempo < tiempo);
    filas_.push_back({tiempo, bloque.substr(bloque.size() - largo)});
    if (sigue_en_orden) ++en_orden_;
}

std::span<const TablaDeFilas::Fila> TablaDeFilas::ordenadas() {
    if (en_orden_ == filas_.size()) return filas_;
    // Both steps are stable, so of the rows of one time the latest to come ends up last.
    const auto nuevas = filas_.begin() + static_cast<std::ptrdiff_t>(en_orden_);
    std::stable_sort(nuevas, filas_.end(), es_anterior);
    // Earlier rows stay untouched: with 1, 5, 9 in order and 5, 7 new, merging starts at the old
    // 5.
    const auto afectadas = std::lower_bound(filas_.begin(), nuevas, *nuevas, es_anterior);
    std::inplace_merge(afectadas, nuevas, filas_.end(), es_anterior);

    auto destino = afectadas;
    for (auto fila = afectadas; fila != filas_.end(); ++fila) {
        // Keeps the last row of each run of equal times.
        if (fila + 1 == filas_.end() || es_anterior(*fila, *(fila + 1))) *destino++ = *fila;
    }
    filas_.erase(destino, filas_.end());
    en_orden_ = filas_.size();
    return filas_;
}

void TablaDeFilas::guardar(const Ruta& ruta) {
    reemplazar_archivo(ruta, [&](Archivo& archivo) {
        std::string_view tramo;
        for (const Fila& fila : ordenadas()) {
            // Lines that touch in memory extend one run, which saves a write for each row.
            if (fila.linea.data() == tramo.data() + tramo.size()) {
                tramo = {tramo.data(), tramo.size() + fila.linea.size()};
            } else {
                archivo.escribir(tramo);
                tramo = fila.linea;
            }
        }
        archivo.escribir(tramo);
    });
}

}  // namespace vardelo
