#include "comun/nucleo/candado.hpp"

#include <utility>

namespace vardelo {

Candado::Candado(const Ruta& ruta, const Respiro& respiro)
    : archivo_(con_sufijo(ruta, ".lock"), sistema::Modo::anadir) {
    while (!archivo_.bloquear()) respiro();
}

void Candado::soltar() && {
    Archivo archivo = std::move(archivo_);  // closed on the way out, also when unlocking fails
    archivo.desbloquear();
    archivo.cerrar();
}

}  // namespace vardelo
