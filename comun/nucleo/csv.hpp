// Comma-separated text in the default dialect of the interpreter's `csv` module.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo {

/// What a line end between quotes becomes: itself, as for the `csv` module given a text opened
/// with `newline=""`, or LF, as for a file opened as text, which turns CR LF and CR into LF.
enum class SaltosEntreComillas : std::uint8_t { tal_cual, de_texto };

/// Walks the rows of a text, which must outlive it. LF, CR LF and CR all end a row; a blank line
/// is a row without fields. What it hands out is valid until the next `avanzar`.
class LectorCsv {
public:
    explicit LectorCsv(std::string_view texto, SaltosEntreComillas saltos = SaltosEntreComillas::tal_cual)
        : resto_(texto), saltos_(saltos) {}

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
    SaltosEntreComillas saltos_;
    std::string_view fila_;
    std::size_t numero_ = 0;
    std::vector<std::string_view> campos_;
    std::deque<std::string> desentrecomillados_;
};

/// Appends one field, between quotes only when it holds a comma, a quote or a line break.
void anadir_campo(std::string& destino, std::string_view campo);

}  // namespace vardelo
