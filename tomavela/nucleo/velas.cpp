/*
 * Selects and orders the rows of a `Tabla` and writes them as lines of UTC time, four prices and
 * volume. The constructor copies no candles: `utc_` and the columns stay in file order, and
 * `filas_` alone carries the selection and the order that `tiempo` and `guardar` follow.
 */
#include "tomavela/nucleo/velas.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "comun/nucleo/numeros.hpp"
#include "tomavela/nucleo/reloj.hpp"

namespace vardelo::tomavela::nucleo {
namespace {

constexpr std::size_t PRECIOS = 4;
constexpr std::size_t TROZO = std::size_t{1} << 20;

}  // namespace

Velas::Velas(const Tabla& tabla, std::vector<std::int64_t> utc)
    : utc_(std::move(utc)),
      columnas_{&tabla.columna(Campo::apertura), &tabla.columna(Campo::maximo), &tabla.columna(Campo::minimo),
                &tabla.columna(Campo::cierre), &tabla.columna(Campo::volumen)} {
    filas_.reserve(utc_.size());
    for (std::size_t fila = 0; fila < utc_.size(); ++fila) {
        // Volume, the fifth column, is not part of this test: a candle with volume 0 stays, one
        // with a low of 0 goes.
        const auto positivo = [&](const Columna* precios) { return (*precios)[fila] > 0; };
        if (std::ranges::all_of(std::span(columnas_).first<PRECIOS>(), positivo)) filas_.push_back(fila);
    }
    filas_ = ordenar_sin_repetir(std::move(filas_), utc_);
}

void Velas::guardar(const Ruta& ruta, const Respiro& respiro) const {
    const std::string_view fin_de_linea = sistema::fin_de_linea();
    reemplazar_archivo(ruta, [&](Archivo& archivo) {
        std::string texto;
        for (const std::size_t fila : filas_) {
            anadir_entero(texto, utc_[fila]);
            for (const Columna* columna : columnas_) columna->escribir(texto += ',', fila);
            texto += fin_de_linea;
            // Writing in pieces of about 1 MiB keeps the text in memory small however many candles
            // there are. What is left below that size goes out after the loop.
            if (texto.size() < TROZO) continue;
            archivo.escribir(texto);
            texto.clear();
            respiro();
        }
        archivo.escribir(texto);
    });
}

}  // namespace vardelo::tomavela::nucleo
