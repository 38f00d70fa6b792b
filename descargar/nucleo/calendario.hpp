// The months and days that a download covers.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace vardelo::descargar::nucleo {

struct Mes {
    int ano = 1970;
    int numero = 1;

    /// Throws `std::overflow_error` where an `int` ends.
    Mes siguiente() const;
    std::int64_t primer_dia() const;

    /// "2016-03".
    std::string texto() const;

    friend auto operator<=>(const Mes&, const Mes&) = default;
};

Mes mes_de(std::int64_t dia);

/// The day that many years of 365 days before `hoy`. Throws when there is no such date.
std::int64_t hace_anos(double anos, std::int64_t hoy);

}  // namespace vardelo::descargar::nucleo
