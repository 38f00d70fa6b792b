#include "comun/nucleo/candado.hpp"

#include <utility>

namespace vardelo {

Candado::Candado(const Ruta& ruta, const std::function<void()>& entre_intentos)
    : archivo_(con_sufijo(ruta, ".lock"), sistema::Modo::anadir) {
    while (!archivo_.bloquear()) entre_intentos();
}

void Candado::soltar() && {
    Archivo archivo = std::move(archivo_);  // closed on the way out, also when unlocking fails
    archivo.desbloquear();
    archivo.cerrar();
}

}  // namespace vardelo
