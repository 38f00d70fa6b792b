// The seven measures of a series of daily returns. A year has 252 days, the capital starts at 1,
// and that starting capital is the first peak.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vardelo::cartera::nucleo {

enum class Medida : std::uint8_t {
    anual,        ///< compound annual return, %
    caida,        ///< deepest drawdown, %, 0 or negative
    sharpe,       ///< annualised, with no risk-free rate
    ret_dd,       ///< `anual` over the size of `caida`, taken as at least 1
    estabilidad,  ///< signed square of the correlation between time and the logarithm of the capital
    ulcer,        ///< root mean square of the daily drawdowns, %
    volatilidad,  ///< annualised, %
};

inline constexpr std::array MEDIDAS{Medida::anual,       Medida::caida, Medida::sharpe,     Medida::ret_dd,
                                    Medida::estabilidad, Medida::ulcer, Medida::volatilidad};

/// The measure's key in records.
const char* clave_de(Medida medida);

/// Rounded as it is shown, which is also how it is compared. Nothing under 20 days, or when the
/// result is not finite.
std::optional<double> medir(std::span<const double> rendimientos, Medida medida);

/// All seven of one series.
class Medidas {
public:
    explicit Medidas(std::span<const double> rendimientos);

    std::optional<double> operator[](Medida medida) const { return valores_[static_cast<std::size_t>(medida)]; }

private:
    std::array<std::optional<double>, MEDIDAS.size()> valores_;
};

/// How a missing measure ranks: below any real one.
inline constexpr double SIN_VALOR = -1e9;

/// The capital at the end of each day.
std::vector<double> curva_de_capital(std::span<const double> rendimientos);

}  // namespace vardelo::cartera::nucleo
