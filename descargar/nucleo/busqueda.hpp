// The vocabulary of the market search, and what a query matches.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "descargar/nucleo/catalogo.hpp"

namespace vardelo::descargar::nucleo {

struct Equivalencia {
    std::string_view clave;
    std::string_view valor;
};

/// Spanish search words in English, which is what Yahoo understands.
inline constexpr auto ES_EN = std::to_array<Equivalencia>({
    {"oro", "gold"},
    {"plata", "silver"},
    {"petroleo", "crude oil"},
    {"petróleo", "crude oil"},
    {"brent", "brent"},
    {"gas", "natural gas"},
    {"gas natural", "natural gas"},
    {"cobre", "copper"},
    {"platino", "platinum"},
    {"paladio", "palladium"},
    {"trigo", "wheat"},
    {"maiz", "corn"},
    {"maíz", "corn"},
    {"soja", "soybean"},
    {"cafe", "coffee"},
    {"café", "coffee"},
    {"azucar", "sugar"},
    {"azúcar", "sugar"},
    {"cacao", "cocoa"},
    {"algodon", "cotton"},
    {"algodón", "cotton"},
    {"bono", "treasury"},
    {"bonos", "treasury"},
    {"dolar", "dollar"},
    {"dólar", "dollar"},
    {"euro", "euro"},
    {"libra", "pound"},
    {"yen", "yen"},
    {"bitcoin", "bitcoin"},
    {"ethereum", "ethereum"},
    {"ibex", "ibex 35"},
});

/// The ticker of each crypto-currency.
inline constexpr auto CRIPTO_NOMBRES = std::to_array<Equivalencia>({
    {"bitcoin", "BTC"},
    {"ethereum", "ETH"},
    {"ether", "ETH"},
    {"solana", "SOL"},
    {"ripple", "XRP"},
    {"cardano", "ADA"},
    {"dogecoin", "DOGE"},
    {"litecoin", "LTC"},
    {"polkadot", "DOT"},
    {"chainlink", "LINK"},
    {"avalanche", "AVAX"},
    {"binance", "BNB"},
    {"tron", "TRX"},
    {"polygon", "POL"},
});

/// The market class of each of Yahoo's quote types.
inline constexpr auto TIPO_YAHOO = std::to_array<Equivalencia>({
    {"EQUITY", "accion"},
    {"ETF", "etf"},
    {"MUTUALFUND", "etf"},
    {"INDEX", "indice"},
    {"FUTURE", "materia"},
    {"CURRENCY", "forex"},
    {"CRYPTOCURRENCY", "cripto"},
});

/// The currencies in which a Binance pair must be quoted to be offered.
inline constexpr auto MONEDAS = std::to_array<std::string_view>({"USDT", "USDC", "EUR"});

std::optional<std::string_view> traducir(std::span<const Equivalencia> tabla, std::string_view clave);

/// Whether a query, trimmed and in lower case, finds a market of the catalogue: by its symbol, its
/// name, its name in English or the name of its crypto-currency.
bool encuentra(std::string_view palabra, const Clase& clase, const Mercado& mercado);

}  // namespace vardelo::descargar::nucleo
