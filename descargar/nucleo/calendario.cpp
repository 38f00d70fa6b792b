/*
 * Does the calendar arithmetic on day numbers and months, throwing where a result would leave the
 * representable range.
 */
#include "descargar/nucleo/calendario.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "comun/nucleo/fechas.hpp"

namespace vardelo::descargar::nucleo {
namespace {

constexpr double DIAS_POR_ANO = 365;

int uno_mas(int n) {
    // Checked before adding, because overflow of a signed `int` is undefined.
    if (n == std::numeric_limits<int>::max()) throw std::overflow_error("no hay un mes siguiente");
    return n + 1;
}

}  // namespace

Mes Mes::siguiente() const {
    return numero == 12 ? Mes{uno_mas(ano), 1} : Mes{ano, uno_mas(numero)};
}

std::int64_t Mes::primer_dia() const {
    return dia_de(Fecha{ano, numero, 1});
}

std::string Mes::texto() const {
    return std::to_string(ano) + '-' + con_ceros(numero, 2);
}

Mes mes_de(std::int64_t dia) {
    const Fecha fecha = fecha_de(dia);
    return {fecha.ano, fecha.mes};
}

std::int64_t hace_anos(double anos, std::int64_t hoy) {
    // NaN fails both comparisons below, so it would otherwise reach the cast.
    if (std::isnan(anos)) throw std::invalid_argument("los años no son un número");
    // Part days are dropped: 0.5 years is 182.5 days, which goes back 182.
    const double dia = static_cast<double>(hoy) - std::trunc(DIAS_POR_ANO * anos);
    // The range is tested while still a `double`, which also stops infinities before the integer
    // cast.
    if (dia < PRIMER_DIA || dia > ULTIMO_DIA) {
        throw std::overflow_error("demasiados años: " + texto_real(anos));
    }
    return static_cast<std::int64_t>(dia);
}

}  // namespace vardelo::descargar::nucleo
