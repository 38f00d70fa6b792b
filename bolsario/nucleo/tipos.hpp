// The broker's security types that the application accepts, and what goes with each.
#pragma once

#include <array>
#include <string_view>

#include "comun/nucleo/tablas.hpp"

namespace vardelo::bolsario::nucleo {

inline constexpr std::string_view FUTURO_CONTINUO = "CONTFUT";
inline constexpr std::string_view PRECIO_HABITUAL = "TRADES";

struct Tipo {
    std::string_view codigo;
    std::string_view clase;
    std::string_view precio;  ///< the prices that its history is made of
    std::string_view bolsa;   ///< where its requests are routed; empty for the contract's own exchange
};

inline constexpr std::array<Tipo, 7> TIPOS{{
    {"STK", "accion", PRECIO_HABITUAL, "SMART"},
    {"IND", "indice", PRECIO_HABITUAL, ""},
    {"CASH", "forex", "MIDPOINT", "IDEALPRO"},
    {"CMDTY", "materia", "MIDPOINT", "SMART"},
    {"FUT", "materia", PRECIO_HABITUAL, ""},
    {FUTURO_CONTINUO, "materia", PRECIO_HABITUAL, ""},
    {"CRYPTO", "cripto", "AGGTRADES", "PAXOS"},
}};

/// Null for a type that is not accepted.
constexpr const Tipo* tipo_de(std::string_view codigo) {
    return buscar_fila(TIPOS, codigo, &Tipo::codigo);
}

constexpr std::string_view precio_de(std::string_view codigo) {
    const Tipo* tipo = tipo_de(codigo);
    return tipo != nullptr ? tipo->precio : PRECIO_HABITUAL;
}

/// The market class of a download: the one asked for, provided that some type has it.
constexpr std::string_view clase_admitida(std::string_view clase) {
    const Tipo* tipo = buscar_fila(TIPOS, clase, &Tipo::clase);
    return tipo != nullptr ? tipo->clase : "accion";
}

}  // namespace vardelo::bolsario::nucleo
