/*
 * Turns the columns of a chart into CSV rows, one for each complete bar. When prices are to be
 * adjusted, `ajustar` has to run before `fundir`, since it rewrites the prices that `fundir` reads
 * and empties those it cannot scale. Every access by bar allows for columns of different lengths.
 */
#include "descargar/nucleo/yahoo.hpp"

#include <algorithm>

#include "comun/nucleo/numeros.hpp"

namespace vardelo::descargar::nucleo {
namespace {

double real_de(Numero numero) {
    return std::visit([](auto valor) { return static_cast<double>(valor); }, numero);
}

/// The value of a bar, unless it is missing, null or zero.
std::optional<Numero> no_nulo(const Columna& columna, std::size_t barra) {
    // A column that ends before this bar counts as having no value there.
    const auto valor = barra < columna.size() ? columna[barra] : std::nullopt;
    return valor && real_de(*valor) != 0 ? valor : std::nullopt;
}

void anadir_numero(std::string& linea, Numero numero) {
    // Integers and reals are written by different routines, so 100 is not turned into a real on
    // the way.
    if (const auto* entero = std::get_if<std::int64_t>(&numero)) {
        anadir_entero(linea, *entero);
    } else {
        anadir_real(linea, real_de(numero));
    }
}

std::optional<std::string> linea_de(const Grafico& grafico, std::size_t barra) {
    std::string linea = std::to_string(grafico.tiempos[barra]);
    for (const Columna& columna : grafico.precios) {
        const auto precio = barra < columna.size() ? columna[barra] : std::nullopt;
        // One missing price discards the whole bar.
        if (!precio) return std::nullopt;
        anadir_numero(linea += ',', *precio);
    }
    // Unlike a price, a missing volume does not cost the bar its row: it is written as 0.
    anadir_numero(linea += ',', no_nulo(grafico.volumenes, barra).value_or(std::int64_t{0}));
    return linea;
}

}  // namespace

void ajustar(Grafico& grafico, const Columna& cierres_ajustados) {
    // This has to be a copy: the closes are the last column scaled below, and reading them in
    // place would risk dividing by an already adjusted close.
    const Columna cierres = grafico.precios.back();
    for (Columna& columna : grafico.precios) {
        for (std::size_t barra = 0; barra < columna.size(); ++barra) {
            const auto ajustado = no_nulo(cierres_ajustados, barra);
            const auto cierre = no_nulo(cierres, barra);
            auto& precio = columna[barra];
            if (precio && ajustado && cierre) {
                // With an open of 100, a close of 200 and an adjusted close of 100, the factor is
                // 0.5 and the open becomes 50. `no_nulo` has ruled out a zero close.
                precio = real_de(*precio) * (real_de(*ajustado) / real_de(*cierre));
            } else {
                // The emptied price makes `linea_de` skip the bar, so raw and adjusted prices
                // never mix in the rows.
                precio.reset();
            }
        }
    }
}

void fundir(TablaDeFilas& filas, const Grafico& grafico) {
    std::size_t barras = grafico.tiempos.size();
    // A volume column that is shorter than the times cuts off the bars beyond it, whereas an empty
    // one sets no limit.
    if (!grafico.volumenes.empty()) barras = std::min(barras, grafico.volumenes.size());
    for (std::size_t barra = 0; barra < barras; ++barra) {
        if (const auto linea = linea_de(grafico, barra)) filas.poner(grafico.tiempos[barra], *linea);
    }
}

}  // namespace vardelo::descargar::nucleo
