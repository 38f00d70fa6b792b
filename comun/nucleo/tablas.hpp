// Fixed vocabularies are tables of rows.
#pragma once

#include <algorithm>
#include <string_view>

namespace vardelo {

/// The row whose `campo`, by default its `clave`, is that word; null when there is none.
template <class Tabla, class Fila = typename Tabla::value_type>
constexpr const Fila* buscar_fila(const Tabla& tabla, std::string_view palabra,
                                  std::string_view Fila::* campo = &Fila::clave) {
    const auto fila = std::ranges::find(tabla, palabra, campo);
    return fila == tabla.end() ? nullptr : &*fila;
}

}  // namespace vardelo
