/*
 * Turns server times into UTC for both the import and the clock detectors, and lists the clocks
 * that the detectors try. It also orders rows by time without repeats. Times and offsets pass
 * through one range check before any arithmetic, so absurd input throws instead of overflowing.
 */
#include "tomavela/nucleo/reloj.hpp"

#include <algorithm>
#include <stdexcept>

#include "comun/nucleo/fechas.hpp"

namespace vardelo::tomavela::nucleo {
namespace {

// These limit the clocks tried in detection; `a_utc` accepts offsets beyond them.
constexpr std::int64_t MENOR_DESFASE = -6;
constexpr std::int64_t MAYOR_DESFASE = 14;

/// Within this, hours can be turned into seconds and subtracted without overflow.
std::int64_t acotado(std::int64_t valor) {
    // 2^50 hours are about 4.05e18 seconds, and an int64 reaches 9.22e18, which leaves room to
    // subtract a time and one more hour.
    constexpr std::int64_t LIMITE = std::int64_t{1} << 50;
    if (valor < -LIMITE || valor > LIMITE) throw std::overflow_error("hora fuera de cualquier calendario");
    return valor;
}

}  // namespace

bool Zonas::es_verano(std::int64_t instante, Regla regla) const {
    return regla != Regla::ninguno && (regla == Regla::europa ? londres : nueva_york).en(instante).verano;
}

std::vector<Reloj> relojes_posibles() {
    std::vector<Reloj> relojes;
    for (const NombreDeRegla& nombre : REGLAS) {
        for (auto desfase = MENOR_DESFASE; desfase <= MAYOR_DESFASE; ++desfase) {
            relojes.push_back({desfase, nombre.regla});
        }
    }
    return relojes;
}

// With offset 2 and the European rule, 15:00 on a July server is first taken as 13:00 UTC; that
// instant is in summer time, so the result is 12:00.
std::vector<std::int64_t> a_utc(Tiempos del_servidor, Reloj reloj, const Zonas& zonas) {
    const std::int64_t adelanto = acotado(reloj.desfase) * SEGUNDOS_POR_HORA;
    std::vector<std::int64_t> utc(del_servidor.size());
    std::ranges::transform(del_servidor, utc.begin(), [&](std::int64_t t) {
        const std::int64_t en_invierno = acotado(t) - adelanto;
        return en_invierno - (zonas.es_verano(en_invierno, reloj.regla) ? SEGUNDOS_POR_HORA : 0);
    });
    return utc;
}

// Cuts each time down to the start of its day: 22:00 on 5 March becomes 00:00 on 5 March.
std::vector<std::int64_t> a_medianoche(Tiempos del_servidor) {
    std::vector<std::int64_t> utc(del_servidor.size());
    std::ranges::transform(del_servidor, utc.begin(),
                           [](std::int64_t t) { return dia_de(acotado(t)) * SEGUNDOS_POR_DIA; });
    return utc;
}

// Times 10, 20, 15, 20, 30 keep rows 0, 1, 4 in place and set 2 and 3 aside; the merge gives 0, 2,
// 1, 3, 4, and dropping the repeat leaves 0, 2, 1, 4.
std::vector<std::size_t> ordenar_sin_repetir(std::vector<std::size_t> filas, Tiempos tiempos) {
    const auto tiempo = [&](std::size_t fila) { return tiempos[fila]; };
    // Nearly every row comes in order: only those that lag behind are sorted, and merged back in.
    std::vector<std::size_t> rezagadas;
    // Never runs ahead of the row being read, so the list can be compacted in place. The rows set
    // aside exactly fill the space left after it.
    auto fin = filas.begin();
    for (const std::size_t fila : filas) {
        if (fin == filas.begin() || tiempo(fila) > tiempo(fin[-1])) {
            *fin++ = fila;
        } else {
            rezagadas.push_back(fila);
        }
    }
    const auto antes = [&](std::size_t a, std::size_t b) { return tiempo(a) < tiempo(b); };
    std::stable_sort(rezagadas.begin(), rezagadas.end(), antes);
    std::ranges::copy(rezagadas, fin);
    // On equal times the merge puts the kept row first, and it always came before the one that
    // lagged. Together with the stable sort, this makes `unique` keep the earliest.
    std::inplace_merge(filas.begin(), fin, filas.end(), antes);
    filas.erase(std::ranges::unique(filas, {}, tiempo).begin(), filas.end());
    return filas;
}

}  // namespace vardelo::tomavela::nucleo
