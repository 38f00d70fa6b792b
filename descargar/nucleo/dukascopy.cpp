/*
 * Decodes fixed-size binary records into candles and writes those candles as CSV rows. Prices stay
 * integers all the way, and only the volume is a real number.
 */
#include "descargar/nucleo/dukascopy.hpp"

#include <bit>

#include "comun/nucleo/numeros.hpp"

namespace vardelo::descargar::nucleo {
namespace {

/// A record is six big-endian fields of four bytes, in this order.
enum Campo : std::uint8_t { segundos, apertura, cierre, minimo, maximo, volumen };
constexpr std::size_t BYTES_POR_CAMPO = 4;
constexpr std::size_t BYTES_POR_REGISTRO = 6 * BYTES_POR_CAMPO;
constexpr int DECIMALES_DEL_VOLUMEN = 2;

template <class T = std::int32_t>
T leer(std::string_view registro, Campo campo) {
    std::uint32_t bits = 0;
    // The cast to `unsigned char` keeps a byte of 0x80 or more from being sign-extended over the
    // bits already read. The bytes 00 01 A7 FF become 0x1A7FF, which is 108543.
    for (const char byte : registro.substr(campo * BYTES_POR_CAMPO, BYTES_POR_CAMPO)) {
        bits = bits << 8 | static_cast<unsigned char>(byte);
    }
    return std::bit_cast<T>(bits);
}

}  // namespace

std::vector<VelaDeDukascopy> velas_de_dukascopy(std::string_view registros, std::int64_t inicio) {
    std::vector<VelaDeDukascopy> velas;
    velas.reserve(registros.size() / BYTES_POR_REGISTRO);
    // A tail shorter than one record ends the loop and is ignored.
    for (; registros.size() >= BYTES_POR_REGISTRO; registros.remove_prefix(BYTES_POR_REGISTRO)) {
        const double negociado = leer<float>(registros, volumen);
        // Written as a negation so that a NaN volume is dropped too.
        if (!(negociado > 0)) continue;
        // The stored time counts from `inicio`. Records put the close second, while the candle
        // puts it last, so the fields are picked by name.
        velas.push_back({inicio + leer(registros, segundos), leer(registros, apertura), leer(registros, maximo),
                         leer(registros, minimo), leer(registros, cierre),
                         redondear(negociado, DECIMALES_DEL_VOLUMEN)});
    }
    return velas;
}

void fundir(TablaDeFilas& filas, std::span<const VelaDeDukascopy> velas) {
    std::string linea;
    for (const VelaDeDukascopy& vela : velas) {
        linea.clear();
        anadir_entero(linea, vela.tiempo);
        // This is the column order of the file: open, high, low, close, between the time and the
        // volume.
        for (const std::int32_t precio : {vela.apertura, vela.maximo, vela.minimo, vela.cierre}) {
            anadir_entero(linea += ',', precio);
        }
        anadir_real(linea += ',', vela.volumen);
        filas.poner(vela.tiempo, linea);
    }
}

}  // namespace vardelo::descargar::nucleo
