/*
 * Turns candles into comma-separated rows keyed by their start time, and saves the table once all
 * of them are in.
 */
#include "bolsario/nucleo/velas.hpp"

#include "comun/nucleo/filas.hpp"
#include "comun/nucleo/numeros.hpp"

namespace vardelo::bolsario::nucleo {

void guardar_velas(const Ruta& ruta, std::span<const Vela> velas) {
    TablaDeFilas filas;
    for (const Vela& vela : velas) {
        std::string linea = std::to_string(vela.inicio);
        for (const double campo : {vela.apertura, vela.maximo, vela.minimo, vela.cierre, vela.volumen}) {
            // The comma goes before the number, so a row never ends in one.
            linea += ',';
            anadir_real(linea, campo);
        }
        filas.poner(vela.inicio, linea);
    }
    filas.guardar(ruta);
}

}  // namespace vardelo::bolsario::nucleo
