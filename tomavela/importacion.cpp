/*
 * Turns the chosen export files into market files. It gathers the files, reads their candles,
 * settles the clock of each server and then writes the markets, which need that clock. The answer
 * is a tuple of success, message and a list with one entry per file. The registers of servers and
 * sources are checked, read and written under one lock, held until the import returns.
 */
#include "tomavela/importacion.hpp"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/json.hpp"
#include "comun/python/registros.hpp"
#include "comun/python/valores.hpp"
#include "tomavela/exportacion.hpp"
#include "tomavela/mercados.hpp"
#include "tomavela/servidores.hpp"
#include "tomavela/terminales.hpp"

namespace vardelo::tomavela {
namespace {

Ruta ruta_de_registro(const char* constante) {
    return a_ruta(modulo("tomavela").attr(constante));
}

/// Two imports at once would write through the same temporary files, so they take turns.
std::unique_lock<std::mutex> esperar_turno() {
    // Static, so all the calls in this process share it; another process has its own and is not
    // held back.
    static std::mutex turno;
    // Waits with the GIL released. The import that holds the lock needs the GIL to go on, so
    // waiting with it would leave both stuck.
    return sin_gil([] { return std::unique_lock(turno); });
}

/// The export files among those chosen, then the reference files beside the first.
std::vector<Exportacion> reunir(py::handle rutas_csv) {
    std::vector<Ruta> rutas;
    for (const py::handle ruta : py::iter(o_bien(rutas_csv, py::tuple()))) {
        rutas.push_back(a_ruta(ruta));
    }
    if (rutas.empty()) return {};
    // Looks only in the folder of the first file, so references beside the others are not picked
    // up. The empty list has to be ruled out before rutas[0].
    for (const py::handle vecina : buscar(rutas[0].parent_path(), std::string(PREFIJO_DE_REFERENCIA) + "*.csv")) {
        // Skips a reference that the user also chose, which would otherwise be read twice.
        if (std::ranges::count(rutas, a_ruta(vecina)) == 0) rutas.push_back(a_ruta(vecina));
    }
    std::vector<Exportacion> archivos;
    for (const Ruta& ruta : rutas) {
        // Files that are not recognised are dropped here without a word and do not count in the
        // final message.
        if (auto archivo = Exportacion::reconocer(str_de_ruta(ruta))) archivos.push_back(std::move(*archivo));
    }
    return archivos;
}

std::vector<Lectura> leer_velas(std::span<const Exportacion> archivos) {
    std::vector<Lectura> lecturas;
    for (const Exportacion& archivo : archivos) {
        lecturas.push_back({archivo, sin_gil([&] { return nucleo::Tabla(archivo.ruta, atender_senales); })});
    }
    return lecturas;
}

// The same three parts as Informe::resultado, so the caller can unpack either.
py::tuple fracaso(const py::str& mensaje) {
    return py::make_tuple(false, mensaje, py::list());
}

/// What an import tells the user, gathered file by file.
struct Informe {
    py::list detalle;
    std::size_t hechos = 0;
    // Sets, so a server with several files is named once in the message, and in sorted order.
    std::set<std::string> servidores;
    std::set<std::string> sin_hora;

    py::tuple resultado(const py::dict& conocidos) const;
};

py::tuple Informe::resultado(const py::dict& conocidos) const {
    py::list relojes;
    for (const std::string& servidor : servidores) {
        // Uses get, so a server whose clock is still unknown gives None to describe instead of a
        // KeyError.
        const py::str reloj = describir(conocidos.attr("get")(servidor));
        relojes.append("{}: {}"_s.format(servidor.empty() ? "servidor" : servidor, reloj));
    }
    // Counts against the detail list, which has refused files too: three files with one refused
    // give "2 de 3".
    py::object mensaje =
        "{} de {} archivos importados. {}"_s.format(hechos, detalle.size(), " · "_s.attr("join")(relojes));
    if (!sin_hora.empty()) {
        mensaje +=
            ". No se pudo averiguar la hora de {}: exporta también un par de divisas (por ejemplo EURUSD en H1) o "
            "elígela a mano."_s.format(", "_s.attr("join")(std::vector(sin_hora.begin(), sin_hora.end())));
    }
    // One written file is enough for success; the refused ones are told apart in the detail.
    return py::make_tuple(hechos > 0, mensaje, detalle);
}

Informe escribir_mercados(std::span<const Lectura> archivos, const py::dict& conocidos, const Ruta& fuentes) {
    Informe informe;
    for (const Lectura& archivo : archivos) {
        // References have done their work once the clocks are known, so they are neither written
        // nor counted.
        if (archivo.es_referencia()) continue;
        const std::string servidor = a_texto(archivo.servidor());
        const py::object reloj = conocidos.attr("get")(servidor);
        // Daily candles go ahead without a clock, and escribir_mercado then gets None for it. For
        // the other timeframes a missing clock means refusal.
        const bool sin_hora = !a_bool(reloj) && archivo.tf != "1d";
        const py::dict detalle =
            sin_hora ? rechazo(archivo, "hora del servidor sin averiguar") : escribir_mercado(archivo, reloj, fuentes);
        informe.detalle.append(detalle);
        informe.servidores.insert(servidor);
        if (sin_hora) informe.sin_hora.insert(servidor);
        if (a_bool(detalle["ok"])) ++informe.hechos;
    }
    return informe;
}

}  // namespace

py::tuple importar(py::handle rutas_csv, py::handle manual) {
    const std::vector<Exportacion> elegidos = reunir(rutas_csv);
    if (elegidos.empty()) return fracaso("No hay archivos del script de Vardelo para importar.");
    // Converted before waiting for the turn, so a bad value does not have to queue behind another
    // import to be noticed.
    const py::dict a_mano = registros_a_mano(manual);
    const Ruta servidores = ruta_de_registro("SERVIDORES");
    const Ruta fuentes = ruta_de_registro("FUENTES");

    const auto turno = esperar_turno();
    // Both registers are tried before the candles are read and before anything is written. An
    // unreadable one ends the import here, rather than being replaced by a register that lacks its
    // old entries.
    for (const Ruta& registro : {servidores, fuentes}) {
        if (intentar([&] { return leer_registro(registro); })) continue;
        return fracaso("No se ha importado nada: no se puede leer el archivo {}."_s.format(str_de_ruta(registro)));
    }
    const std::vector<Lectura> archivos = leer_velas(elegidos);

    py::dict conocidos = leer_registro(servidores);
    // Clocks set by hand replace the saved ones of the same server. They go in before the search,
    // so it sees them, and are saved with the rest for later imports.
    conocidos.attr("update")(a_mano);
    averiguar_relojes(conocidos, archivos);
    // Saved before the markets are written, so the clocks found are kept even if a market then
    // fails.
    guardar_registro(servidores, conocidos);

    asegurar_registro(fuentes);
    return escribir_mercados(archivos, conocidos, fuentes).resultado(conocidos);
}

py::object leer(py::handle ruta, py::handle defecto) {
    // The default is a borrowed handle, so it is turned into an object with a reference of its own
    // before it is returned.
    return intentar([&] { return leer_json(a_ruta(ruta)); }).value_or(py::reinterpret_borrow<py::object>(defecto));
}

void guardar(py::handle ruta, py::handle valor) {
    guardar_registro(a_ruta(ruta), valor);
}

}  // namespace vardelo::tomavela
