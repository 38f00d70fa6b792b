/*
 * Brings one market's file up to date from Dukascopy, by hours or by minutes. Both jobs go through
 * `trabajo`, which picks the file and opens it with `trabajar_en`; `completar` then loads the
 * rows, asks a plan which pieces are pending and hands those to `bajar_trozos`. The jobs differ
 * just in their `Escala` and their plan.
 */
#include "descargar/dukascopy.hpp"

#include "comun/nucleo/mercados.hpp"
#include "comun/python/servicios.hpp"
#include "comun/python/valores.hpp"
#include "descargar/calendario.hpp"
#include "descargar/listas.hpp"
#include "descargar/lote.hpp"
#include "descargar/nucleo/calendario.hpp"

namespace vardelo::descargar {
namespace {

/// A timeframe: its key, and how the user reads it and its pieces.
struct Escala {
    const char* velas;
    const char* nombre;
    const char* trozos;
};

constexpr Escala HORAS{"1h", "1 h", "meses"};
constexpr Escala MINUTOS{"1m", "1 min", "días"};

using Plan = std::function<std::vector<nucleo::Trozo>(const nucleo::Partida&)>;

// The rows must be loaded before the plan runs, since it works out what is pending from the stored
// times and the two lists beside the file.
py::object completar(Historia& historia, py::handle sim, Escala escala, const Plan& plan, py::handle aviso) {
    historia.cargar();
    const std::string url = a_texto(direccion_de(DUKASCOPY, "/datafeed/" + a_texto(sim)));
    auto trozos = plan({url, historia.filas.ordenadas(), leer_lista(historia.ruta, VACIOS),
                        leer_lista(historia.ruta, INCOMPLETOS), hoy()});
    const py::str texto = "{} {} · {}"_s.format(sim, escala.nombre, escala.trozos);
    const std::size_t faltan = bajar_trozos(historia, std::move(trozos), aviso, texto);
    // The text is as truthy in Python as True, so a caller has to compare the result with True to
    // know that the job is complete.
    if (faltan == 0) return py::bool_(true);
    return "faltan {} {} (Dukascopy no respondió): vuelve a pulsar «Descargar» y se completan"_s.format(faltan,
                                                                                                        escala.trozos);
}

py::object trabajo(py::handle sim, py::handle clase, Escala escala, const Plan& plan, py::handle aviso) {
    const Ruta ruta = destino(nombre_base(a_texto(clase), a_texto(sim), escala.velas), escala.velas);
    return trabajar_en(ruta, [&](Historia& historia) { return completar(historia, sim, escala, plan, aviso); });
}

}  // namespace

py::object duka_horas(py::handle sim, py::handle clase, py::handle aviso) {
    return trabajo(sim, clase, HORAS, nucleo::meses_pendientes, aviso);
}

py::object duka_minutos(py::handle sim, py::handle clase, py::handle anos, py::handle aviso) {
    const auto plan = [&](const nucleo::Partida& partida) {
        // The cut-off counts back from the same `hoy` that the plan uses, so a run that crosses
        // midnight cannot mix two days.
        return nucleo::dias_pendientes(partida, nucleo::hace_anos(a_real(anos), partida.hoy),
                                       es_texto(clase, "cripto"));
    };
    return trabajo(sim, clase, MINUTOS, plan, aviso);
}

}  // namespace vardelo::descargar
