/*
 * Collects the fields of a column as integers for as long as they parse as such, and moves them to
 * doubles at the first one that does not. Whether `reales_` is empty tells which form is in use,
 * and the change is never undone.
 */
#include "tomavela/nucleo/columna.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "comun/nucleo/numeros.hpp"

namespace vardelo::tomavela::nucleo {
namespace {

/// Besides "nan" in its several spellings.
constexpr auto MARCAS_DE_AUSENCIA =
    std::to_array<std::string_view>({"", "NA", "N/A", "n/a", "<NA>", "#NA", "#N/A", "#N/A N/A", "NULL", "null", "None",
                                     "1.#IND", "-1.#IND", "1.#QNAN", "-1.#QNAN"});

}  // namespace

bool Columna::anadir(std::string_view campo) {
    if (reales_.empty()) {
        if (const auto entero = leer_entero(campo)) {
            enteros_.push_back(*entero);
            return true;
        }
    }
    // The text is judged before anything is converted, so a rejected field leaves the column as it
    // was.
    const auto real = leer_real(campo);
    if (!real && std::ranges::count(MARCAS_DE_AUSENCIA, campo) == 0) return false;
    if (reales_.empty()) {
        // "1", "2", "2.5" become 1.0, 2.0, 2.5. The copy must come before `enteros_` is emptied,
        // as `reales()` reads from it.
        reales_ = reales();
        enteros_ = std::vector<std::int64_t>();
    }
    // Also makes `reales_` non-empty when the very first field is a missing value, so the column
    // is known to hold doubles from then on.
    reales_.push_back(real.value_or(std::numeric_limits<double>::quiet_NaN()));
    return true;
}

void Columna::reservar(std::size_t filas) {
    if (reales_.empty()) {
        enteros_.reserve(filas);
    } else {
        reales_.reserve(filas);
    }
}

std::vector<double> Columna::reales() const {
    // The sum is the row count, because one of the two vectors is empty.
    std::vector<double> copia(enteros_.size() + reales_.size());
    for (std::size_t fila = 0; fila < copia.size(); ++fila) copia[fila] = (*this)[fila];
    return copia;
}

void Columna::escribir(std::string& destino, std::size_t fila) const {
    if (reales_.empty()) {
        anadir_entero(destino, enteros_[fila]);
    } else if (!std::isnan(reales_[fila])) {
        anadir_real(destino, reales_[fila]);
    }
}

}  // namespace vardelo::tomavela::nucleo
