// What a broker's symbol says about its market. Every symbol here is already in upper case.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vardelo::tomavela::nucleo {

inline constexpr auto DIVISAS =
    std::to_array<std::string_view>({"EUR", "USD", "GBP", "JPY", "CHF", "AUD", "NZD", "CAD", "SEK", "NOK",
                                     "DKK", "PLN", "HUF", "CZK", "TRY", "ZAR", "MXN", "SGD", "HKD", "CNH"});

/// The regular expression of the symbols that are taken for US stock indices.
std::string patron_de_indices_eeuu();

/// The letters A to Z of a symbol: "EURUSD.M" gives "EURUSDM".
std::string letras_de(std::string_view simbolo);

/// The market class. The symbol's path in the terminal's tree, in lower case, counts before its name.
/// The class is part of the name of stored files, so these rules must not change.
std::string_view clase_de(std::string_view grupo, std::string_view simbolo);

/// The New York hour at which the market opens on Sunday, if it is known.
std::optional<int> hora_de_apertura(std::string_view simbolo, bool es_forex);

}  // namespace vardelo::tomavela::nucleo
