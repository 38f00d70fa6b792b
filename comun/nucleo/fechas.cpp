/*
 * Converts between calendar dates and day numbers through `std::chrono`, and spells days as ISO
 * text. `fecha_iso` relies on `fecha_de`, so it throws for the same days.
 */
#include "comun/nucleo/fechas.hpp"

#include <chrono>
#include <stdexcept>

namespace vardelo {

namespace chrono = std::chrono;

std::int64_t dia_de(Fecha fecha) {
    const auto [ano, mes, dia] = fecha;
    // The plain integers are checked because chrono stores months and days in narrower types,
    // where 257 could wrap to 1 and pass `ok()`.
    const bool en_rango = ano >= 1 && ano <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31;
    const auto civil = chrono::year{ano} / mes / dia;
    // `ok()` catches days that a month lacks, such as 2023-02-29.
    if (!en_rango || !civil.ok()) {
        throw std::invalid_argument("no existe la fecha " + con_ceros(ano, 4) + '-' + con_ceros(mes, 2) + '-' +
                                    con_ceros(dia, 2));
    }
    return chrono::sys_days{civil}.time_since_epoch().count();
}

Fecha fecha_de(std::int64_t dia) {
    // The range check also makes the narrowing to `int` below lossless.
    if (dia < PRIMER_DIA || dia > ULTIMO_DIA) throw std::invalid_argument("fecha fuera de los años 1 a 9999");
    const chrono::year_month_day civil{chrono::sys_days{chrono::days{static_cast<int>(dia)}}};
    return {static_cast<int>(civil.year()), static_cast<int>(static_cast<unsigned>(civil.month())),
            static_cast<int>(static_cast<unsigned>(civil.day()))};
}

std::string fecha_iso(std::int64_t dia) {
    const Fecha fecha = fecha_de(dia);
    return con_ceros(fecha.ano, 4) + '-' + con_ceros(fecha.mes, 2) + '-' + con_ceros(fecha.dia, 2);
}

}  // namespace vardelo
