#include "tomavela/nucleo/zona.hpp"

#include <algorithm>

#include "comun/nucleo/fechas.hpp"

namespace vardelo::tomavela::nucleo {
namespace {

// The table runs from before standard time to well after the last change that has been decreed.
constexpr std::int64_t PRINCIPIO = -3'786'825'600;  // 1850-01-01
constexpr std::int64_t FINAL = 4'102'444'800;       // 2100-01-01
constexpr int ULTIMO_ANO = 2099;

/// No zone in use here has changed its clocks and changed them back within so short a time.
constexpr std::int64_t PASO = 21 * SEGUNDOS_POR_DIA;

/// Beyond the table the rules repeat year after year: the answer is that of the last year whose
/// dates, from March on, fall on the same days of the week.
std::int64_t dentro_de_la_tabla(std::int64_t instante) {
    if (instante < FINAL) return instante;
    const std::int64_t marzo = dia_de(Fecha{fecha_de(dia_de(instante)).ano, 3, 1});
    Fecha gemela{ULTIMO_ANO, 3, 1};
    while (dia_de_la_semana(dia_de(gemela)) != dia_de_la_semana(marzo)) --gemela.ano;
    return instante - (marzo - dia_de(gemela)) * SEGUNDOS_POR_DIA;
}

}  // namespace

Zona::Zona(const std::function<Horario(std::int64_t)>& consultar) : horarios_{consultar(PRINCIPIO)} {
    const auto sigue_igual = [&](std::int64_t instante) { return consultar(instante) == horarios_.back(); };
    for (std::int64_t antes = PRINCIPIO, despues = 0; antes < FINAL; antes = despues) {
        despues = antes + PASO;
        if (sigue_igual(despues)) continue;
        while (despues - antes > 1) {
            const std::int64_t medio = antes + (despues - antes) / 2;
            (sigue_igual(medio) ? antes : despues) = medio;
        }
        cambios_.push_back(despues);
        horarios_.push_back(consultar(despues));
    }
}

Horario Zona::en(std::int64_t instante) const {
    return horarios_[std::ranges::upper_bound(cambios_, dentro_de_la_tabla(instante)) - cambios_.begin()];
}

}  // namespace vardelo::tomavela::nucleo
