#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "comun/nucleo/archivos.hpp"

namespace vardelo {

/// The rows of a market file by start time, each held as the line that the file will hold.
/// Rows that came in order lie together in memory, so a save is little more than the write itself.
class TablaDeFilas {
public:
    struct Fila {
        std::int64_t tiempo;
        std::string_view linea;  ///< with its CR LF; valid for as long as the table lives
    };

    TablaDeFilas() = default;
    TablaDeFilas(TablaDeFilas&&) noexcept = default;  // a copy would point into the original's text
    TablaDeFilas& operator=(TablaDeFilas&&) noexcept = default;

    /// Adds a line, given without its line end. It replaces an earlier row of the same time.
    void poner(std::int64_t tiempo, std::string_view linea);

    bool vacia() const { return filas_.empty(); }

    /// The rows in ascending time, each time once. Valid until the next `poner`.
    std::span<const Fila> ordenadas();

    /// Replaces the file with these rows, in one step.
    void guardar(const Ruta& ruta);

private:
    std::deque<std::string> bloques_;  ///< filled up to their capacity and no further, so lines never move
    std::vector<Fila> filas_;
    std::size_t en_orden_ = 0;  ///< how many of the first rows are known to be sorted and unique
};

}  // namespace vardelo
