// A column of numbers that is read and written as pandas does: it stays whole until a decimal or a
// missing value turns all of it into doubles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo::tomavela::nucleo {

class Columna {
public:
    /// False, adding nothing, for a text that is neither a number nor a mark of a missing value.
    bool anadir(std::string_view campo);
    void reservar(std::size_t filas);

    /// NaN for a missing value.
    double operator[](std::size_t fila) const {
        return reales_.empty() ? static_cast<double>(enteros_[fila]) : reales_[fila];
    }

    std::vector<double> reales() const;

    /// Appends the value in its shortest form; nothing for a missing one.
    void escribir(std::string& destino, std::size_t fila) const;

private:
    // At most one of the two holds anything.
    std::vector<std::int64_t> enteros_;
    std::vector<double> reales_;
};

}  // namespace vardelo::tomavela::nucleo
