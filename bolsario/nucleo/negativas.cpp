#include "bolsario/nucleo/negativas.hpp"

#include <algorithm>
#include <array>

namespace vardelo::bolsario::nucleo {
namespace {

struct Codigos {
    std::int64_t primero;
    std::int64_t ultimo;
};

constexpr std::array<Codigos, 3> AVISOS{{
    {165, 165},      // the history service reports on a query
    {2100, 2199},    // warnings, and news of the data farms
    {10167, 10167},  // delayed data will be served
}};

/// This one code covers both "nothing there" and real refusals: only the words tell them apart.
constexpr std::int64_t ERROR_DE_HISTORIA = 162;
constexpr std::array<std::string_view, 3> SIN_DATOS{"no data", "No data", "No historical market data"};

bool es_aviso(std::int64_t codigo) {
    return std::ranges::any_of(AVISOS, [&](Codigos c) { return c.primero <= codigo && codigo <= c.ultimo; });
}

bool es_falta_de_datos(std::int64_t codigo, std::string_view texto) {
    const auto lo_dice = [&](std::string_view frase) { return texto.find(frase) != std::string_view::npos; };
    return codigo == ERROR_DE_HISTORIA && std::ranges::any_of(SIN_DATOS, lo_dice);
}

}  // namespace

bool es_negativa(std::int64_t peticion, std::int64_t codigo, std::string_view texto) {
    const bool sobre_la_conexion = peticion < 0;
    return !sobre_la_conexion && !es_aviso(codigo) && !es_falta_de_datos(codigo, texto);
}

}  // namespace vardelo::bolsario::nucleo
