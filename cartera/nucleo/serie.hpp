// From the trades of a backtest to one return a day.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vardelo::cartera::nucleo {

/// Simple returns, as fractions, on day numbers that ascend strictly.
struct Serie {
    std::vector<std::int64_t> dias;
    std::vector<double> rendimientos;
};

/// Both ends included.
struct Periodo {
    std::int64_t desde;
    std::int64_t hasta;
};

struct Cierre {
    std::int64_t nanosegundos;
    double rendimiento;
};

/// The sum of ln(1 + r) over the trades that closed on one day.
struct SumaDelDia {
    std::int64_t dia;
    double logaritmo;
};

/// The day that "2024-01-02" names; `std::invalid_argument` for any other form.
std::int64_t leer_dia(std::string_view texto);

/// Days come in the order in which they first occur. No trade loses more than 99 %, which keeps
/// the logarithm defined.
std::vector<SumaDelDia> sumar_por_dia(std::span<const Cierre> cierres);

/// A row for every Monday to Friday of the period, and for any other day that has a sum.
/// A day whose sum is NaN returns 0.
Serie serie_diaria(Periodo periodo, std::span<const SumaDelDia> sumas);

/// Throws `std::invalid_argument` unless the series has days, all real dates and in order, with
/// one return each. Whatever takes series relies on this.
void validar(const Serie& serie);

}  // namespace vardelo::cartera::nucleo
