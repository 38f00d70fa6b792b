/*
 * Works out a server's clock from its candle times, either from the hour at which its weeks open
 * or by comparing its closes with hourly ones downloaded from Binance. The functions that take
 * Python handles convert the arguments, call the typed ones and turn the answer into a tuple, or
 * None when there is none. Downloads go through Python's descargar module, while the detection
 * itself runs in C++ with the GIL released.
 */
#include "tomavela/deteccion.hpp"

#include "comun/nucleo/binance.hpp"
#include "comun/python/arreglos.hpp"
#include "comun/python/hilos.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/servicios.hpp"
#include "comun/python/valores.hpp"
#include "tomavela/relojes.hpp"

namespace vardelo::tomavela {
namespace {

constexpr int HILOS = 4;
// The user is waiting for the import, so a month gets less patience than in a download task.
constexpr int INTENTOS = 2;
constexpr int SEGUNDOS_ENTRE_INTENTOS = 1;
constexpr int SEGUNDOS_POR_INTENTO = 20;

// The candle size is fixed at one hour, so whatever is downloaded here can only be compared with
// hourly candles.
py::str direccion_del_mes(std::string_view par, std::int64_t ano, std::int64_t mes) {
    return direccion_de(ARCHIVO_DE_BINANCE, camino_de_binance(par, "1h", ano, mes));
}

/// A month that the archive lacks, or that cannot be fetched, adds nothing.
nucleo::Cierres bajar_cierres(const py::list& direcciones) {
    // The module is looked up once, when the lambda is made, and the same function then serves all
    // the downloads.
    const auto bajar = [descargar = modulo("descargar")](py::handle direccion) -> py::object {
        return descargar.attr("bajar")(direccion, "intentos"_a = INTENTOS, "espera"_a = SEGUNDOS_ENTRE_INTENTOS,
                                       "tiempo"_a = SEGUNDOS_POR_INTENTO);
    };
    nucleo::Cierres cierres;
    // The callback ignores the index and simply adds what it gets, so the order of the closes
    // rests on asking for the results en_orden.
    repartir(HILOS, direcciones, bajar, Turno::en_orden, [&](std::size_t /*indice*/, py::handle zip) {
        if (a_bool(zip)) nucleo::anadir_cierres(cierres, primer_miembro(zip));
        return true;
    });
    return cierres;
}

}  // namespace

std::optional<nucleo::RelojPorApertura> por_apertura(nucleo::Tiempos tiempos, std::int64_t hora) {
    // Fetched before the GIL is released, so that only the C++ calculation runs without it.
    const nucleo::Zonas& tablas = zonas();
    return sin_gil([&] { return nucleo::detectar_por_apertura(tiempos, hora, tablas); });
}

std::optional<nucleo::RelojPorReferencia> por_referencia(nucleo::Tiempos tiempos, std::span<const double> precios,
                                                         std::string_view par) {
    // Times and prices are matched by position, so the lengths must agree. This is checked before
    // anything is downloaded.
    if (tiempos.size() != precios.size()) fallar(PyExc_ValueError, "hace falta un cierre por cada vela");
    py::list direcciones;
    for (const Fecha mes : nucleo::meses_de_cambio(tiempos)) {
        direcciones.append(direccion_del_mes(par, mes.ano, mes.mes));
    }
    const nucleo::Cierres referencia = bajar_cierres(direcciones);
    const nucleo::Zonas& tablas = zonas();
    return sin_gil([&] { return nucleo::detectar_por_referencia(tiempos, precios, referencia, tablas); });
}

py::object detectar(py::handle t_srv, py::handle ancla) {
    const auto tiempos = a_vector<std::int64_t>(t_srv);
    const auto hallado = por_apertura(tiempos, a_indice(ancla));
    if (!hallado) return py::none();
    const auto& [reloj, aciertos] = *hallado;
    return py::make_tuple(reloj.desfase, nucleo::nombre_de(reloj.regla).palabra, aciertos);
}

py::object detectar_referencia(py::handle t_srv, py::handle cierres, py::handle par) {
    const auto tiempos = a_vector<std::int64_t>(t_srv);
    // Both vectors need names here: por_referencia sees the prices through a span, which owns
    // nothing and must stay valid until it returns.
    const auto precios = a_vector<double>(cierres);
    const auto hallado = por_referencia(tiempos, precios, a_texto(par));
    if (!hallado) return py::none();
    const auto& [reloj, correlacion, ventaja] = *hallado;
    return py::make_tuple(reloj.desfase, nucleo::nombre_de(reloj.regla).palabra, correlacion, ventaja);
}

py::object binance(py::handle par, py::handle meses) {
    py::list direcciones;
    for (const py::handle pareja : py::iter(meses)) {
        // Each item has to unpack into a year and a month, in that order.
        const auto [ano, mes] = desempacar<2>(pareja);
        direcciones.append(direccion_del_mes(a_texto(par), a_indice(ano), a_indice(mes)));
    }
    const nucleo::Cierres cierres = bajar_cierres(direcciones);
    // Also the result when every download failed, so None does not tell an empty request from a
    // lost connection.
    if (cierres.empty()) return py::none();
    return modulo("pandas").attr("Series")(cierres);
}

py::list tabla_de_referencias() {
    py::list tabla;
    for (const auto& [prefijo, par] : nucleo::REFERENCIAS) tabla.append(py::make_tuple(prefijo, par));
    return tabla;
}

}  // namespace vardelo::tomavela
