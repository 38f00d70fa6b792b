/*
 * Turns Python arguments into the clock types of the core, and its results back into arrays. The
 * two zone tables are filled through `zoneinfo` with the GIL held. `verano` and `a_utc` convert
 * their arguments first, so that the loops that consult the tables can run with the GIL released.
 */
#include "tomavela/relojes.hpp"

#include <pybind11/gil_safe_call_once.h>

#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::tomavela {
namespace {

nucleo::Zona leer_zona(const char* nombre) {
    const py::module_ datetime = modulo("datetime");
    const py::object zona = modulo("zoneinfo").attr("ZoneInfo")(nombre);
    // Counted from the epoch by hand: on Windows `fromtimestamp` fails before 1970.
    const py::object epoca = datetime.attr("datetime")(1970, 1, 1, "tzinfo"_a = zona);
    const py::object segundo = datetime.attr("timedelta")(0, 1);
    const py::object de_utc = zona.attr("fromutc");
    const py::object adelanto = zona.attr("utcoffset");
    const py::object de_verano = zona.attr("dst");
    return nucleo::Zona([&](std::int64_t instante) -> nucleo::Horario {
        // `fromutc` wants a datetime whose digits are UTC but whose tzinfo is the zone itself,
        // which is why the epoch carries `zona`. Adding seconds to it is plain calendar
        // arithmetic, without clock changes.
        const py::object local = de_utc(epoca + segundo * py::int_(instante));
        // Dividing by one second makes a number of a timedelta: New York in winter gives -18000. A
        // zero `dst` is falsy, hence no summer time.
        return {a_entero(adelanto(local) / segundo), a_bool(de_verano(local))};
    });
}

}  // namespace

const nucleo::Zonas& zonas() {
    // An ordinary local static could deadlock: the thread that fills it may lose the GIL inside
    // Python code to another that then waits for the static while holding the GIL.
    PYBIND11_CONSTINIT static py::gil_safe_call_once_and_store<nucleo::Zonas> tablas;
    const auto leer = [] { return nucleo::Zonas{leer_zona("Europe/London"), leer_zona("America/New_York")}; };
    return tablas.call_once_and_store_result(leer).get_stored();
}

std::optional<nucleo::Regla> regla_de(py::handle palabra) {
    for (const nucleo::NombreDeRegla& nombre : nucleo::REGLAS) {
        if (es_texto(palabra, nombre.palabra)) return nombre.regla;
    }
    return std::nullopt;
}

nucleo::Regla regla_o_eeuu(py::handle palabra) {
    return regla_de(palabra).value_or(nucleo::Regla::eeuu);
}

Arreglo<std::int64_t> verano(py::handle utc, py::handle regla) {
    std::vector<std::int64_t> valores = a_vector<std::int64_t>(utc);
    const nucleo::Regla elegida = regla_o_eeuu(regla);
    // Fetched before `sin_gil`, since the first call runs Python code.
    const nucleo::Zonas& tablas = zonas();
    sin_gil([&] {
        for (std::int64_t& valor : valores) valor = tablas.es_verano(valor, elegida) ? 1 : 0;
    });
    return arreglo_de(valores);
}

Arreglo<std::int64_t> a_utc(py::handle t_srv, py::handle w, py::handle regla, py::handle diario) {
    const auto tiempos = a_vector<std::int64_t>(t_srv);
    // Daily times need no clock: `w` and `regla` are not even read, so an unusable `w` raises
    // nothing here.
    if (a_bool(diario)) return arreglo_de(nucleo::a_medianoche(tiempos));
    const nucleo::Reloj reloj{a_indice(w), regla_o_eeuu(regla)};
    const nucleo::Zonas& tablas = zonas();
    return arreglo_de(sin_gil([&] { return nucleo::a_utc(tiempos, reloj, tablas); }));
}

}  // namespace vardelo::tomavela
