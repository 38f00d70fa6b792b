// Where TWS and IB Gateway listen, and how this application introduces itself to them.
#pragma once

#include <array>

namespace vardelo::bolsario::nucleo {

/// The broker program is only ever looked for on this computer.
inline constexpr const char* DIRECCION = "127.0.0.1";
inline constexpr int CLIENTE = 917;

struct Puerto {
    int numero;
    const char* nombre;
};

/// In the order in which they are tried.
inline constexpr std::array<Puerto, 4> PUERTOS{{
    {7497, "TWS · cuenta demo"},
    {7496, "TWS · cuenta real"},
    {4002, "IB Gateway · demo"},
    {4001, "IB Gateway · real"},
}};

}  // namespace vardelo::bolsario::nucleo
