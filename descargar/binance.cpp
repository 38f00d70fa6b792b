/*
 * Brings the stored candles of one pair up to date from monthly ZIP archives. `binance` loads the
 * history and works out the months to request; `bajar_meses` downloads them on several threads but
 * merges them on the calling one. Rows are saved along the way and once more at the end, even
 * after an error. The result tells whether every requested month got an answer.
 */
#include "descargar/binance.hpp"

#include "comun/nucleo/binance.hpp"
#include "comun/nucleo/mercados.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/hilos.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/servicios.hpp"
#include "comun/python/valores.hpp"
#include "descargar/calendario.hpp"
#include "descargar/historia.hpp"
#include "descargar/nucleo/binance.hpp"
#include "descargar/red.hpp"

namespace vardelo::descargar {
namespace {

constexpr int HILOS = 4;
constexpr std::size_t MESES_POR_GUARDADO = 12;

/// Any timeframe of the archive but the hourly one is kept with the minute candles.
Ruta destino_de(const std::string& par, const std::string& velas) {
    const std::string base = nombre_base("cripto", par, "1h");
    // The base is built with "1h" in both cases. For "15m" it gains the suffix `_15m`, while
    // `destino` receives "5m".
    return velas == "1h" ? destino(base, "1h") : destino(base + '_' + velas, "5m");
}

/// False when it stopped at a month that got no answer.
bool bajar_meses(Historia& historia, const std::string& par, const std::string& velas,
                 const std::vector<nucleo::Mes>& meses, py::handle aviso) {
    py::list urls;
    for (const auto [ano, mes] : meses) {
        urls.append(direccion_de(ARCHIVO_DE_BINANCE, camino_de_binance(par, velas, ano, mes)));
    }
    bool completa = true;
    // Captures nothing, because a worker may outlive this call.
    const auto pedir_mes = [](py::handle url) { return pedir(url); };
    // Results are taken in month order, so after a month without an answer no later one is merged.
    repartir(HILOS, urls, pedir_mes, Turno::en_orden, [&](std::size_t i, py::handle zip) {
        aviso(
            "{} {} · {} · {} de {} meses"_s.format(str_de(par), str_de(velas), meses[i].texto(), i + 1, meses.size()));
        // None means no answer and ends the run. An empty answer merges nothing, but the run goes
        // on.
        completa = !zip.is_none();
        if (a_bool(zip)) {
            const std::string texto = primer_miembro(zip);
            sin_gil([&] { nucleo::fundir_mes_de_binance(historia.filas, texto); });
            // Of 30 months, the 12th and the 24th trigger a save if they brought data; the
            // caller's closing step covers the rest.
            if ((i + 1) % MESES_POR_GUARDADO == 0) historia.guardar();
        }
        return completa;
    });
    return completa;
}

}  // namespace

py::object binance(py::handle sim, py::handle v, py::handle anos, py::handle aviso) {
    const std::string par = a_texto(sim);
    const std::string velas = a_texto(v);
    return trabajar_en(destino_de(par, velas), [&](Historia& historia) {
        historia.cargar();
        const std::int64_t dia = hoy();
        // Hourly candles start at a fixed month, and `anos` is not even converted for them.
        const nucleo::Mes primero =
            velas == "1h" ? nucleo::PRIMER_MES_DE_BINANCE : nucleo::mes_de(nucleo::hace_anos(a_real(anos), dia));
        const auto meses = nucleo::meses_de_binance(historia.filas.ordenadas(), primero, dia);
        bool completa = false;
        // The closing step also runs on Ctrl-C, so months already merged are not lost.
        con_cierre([&] { completa = bajar_meses(historia, par, velas, meses, aviso); },
                   [&] { historia.guardar_si_hay_filas(); });
        return py::bool_(completa);
    });
}

}  // namespace vardelo::descargar
