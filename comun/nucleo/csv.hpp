// Comma-separated text in the default dialect of the interpreter's `csv` module.
#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo {

/// Walks the rows of a text, which must outlive it. LF, CR LF and CR all end a row; a blank line
/// is a row without fields. What it hands out is valid until the next `avanzar`.
class LectorCsv {
public:
    explicit LectorCsv(std::string_view texto) : resto_(texto) {}

    /// Moves to the next row; false at the end of the text.
    bool avanzar();

    std::span<const std::string_view> campos() const { return campos_; }

    /// The row as it stands in the text, without its line end.
    std::string_view fila() const { return fila_; }

    /// Which row this is, counting from 1.
    std::size_t numero() const { return numero_; }

private:
    std::string_view campo_simple();
    std::string_view campo_entre_comillas();

    std::string_view resto_;
    std::string_view fila_;
    std::size_t numero_ = 0;
    std::vector<std::string_view> campos_;
    std::deque<std::string> desentrecomillados_;
};

/// Appends one field, between quotes only when it holds a comma, a quote or a line break.
void anadir_campo(std::string& destino, std::string_view campo);

}  // namespace vardelo
