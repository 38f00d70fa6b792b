#include "descargar/red.hpp"

#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::descargar {
namespace {

constexpr int NO_ENCONTRADO = 404;
constexpr double PLAZO_MAXIMO = 2e6;  ///< seconds; a socket counts them as milliseconds in an int

/// Left to itself, `urllib` would open local files, and take a missing host for a network failure.
void exigir_direccion_web(py::handle url) {
    const py::object partes = modulo("urllib.parse").attr("urlsplit")(str_de(a_texto(url)));
    const py::object esquema = partes.attr("scheme");
    if (!(es_texto(esquema, "http") || es_texto(esquema, "https")) || !a_bool(partes.attr("hostname"))) {
        fallar(PyExc_ValueError, "no es una dirección http ni https: {!r}"_s.format(url));
    }
}

/// Checked here because `urllib` leaves its socket open when the time-out is refused.
double a_plazo(py::handle tiempo) {
    const double segundos = a_real(tiempo);
    if (!(segundos >= 0 && segundos <= PLAZO_MAXIMO)) {
        fallar(PyExc_ValueError, "tiempo de espera imposible: {!r}"_s.format(tiempo));
    }
    return segundos;
}

py::object leer_cuerpo(py::handle url, double tiempo) {
    const py::module_ propio = modulo("descargar");
    const py::module_ urllib = modulo("urllib.request");
    const py::object peticion = urllib.attr("Request")(url, "headers"_a = propio.attr("UA"));
    const py::object respuesta =
        urllib.attr("urlopen")(peticion, "timeout"_a = tiempo, "context"_a = propio.attr("_SSL"));
    py::object cuerpo;
    con_cierre([&] { cuerpo = respuesta.attr("read")(); }, [&] { respuesta.attr("close")(); });
    return cuerpo;
}

/// Nothing for a failure that another attempt may mend: an error status, or the transport's.
std::optional<py::object> un_intento(py::handle url, double tiempo) {
    py::object cuerpo;
    const py::object error = capturar([&] { cuerpo = leer_cuerpo(url, tiempo); }, PyExc_OSError);
    if (!error) return cuerpo;
    if (!py::isinstance(error, modulo("urllib.error").attr("HTTPError"))) return std::nullopt;
    error.attr("close")();  // it holds the connection
    if (a_entero(error.attr("code")) == NO_ENCONTRADO) return py::bytes();
    return std::nullopt;
}

}  // namespace

py::object contexto_ssl() {
    const py::object crear = modulo("ssl").attr("create_default_context");
    const auto con_certifi = intentar([&] { return crear("cafile"_a = modulo("certifi").attr("where")()); });
    return con_certifi ? *con_certifi : crear();
}

py::object bajar(py::handle url, py::handle intentos, py::handle espera, py::handle tiempo) {
    const std::int64_t cuantos = a_indice(intentos);
    for (std::int64_t fallidos = 0; fallidos < cuantos;) {
        exigir_direccion_web(url);
        if (const auto cuerpo = un_intento(url, a_plazo(tiempo))) return *cuerpo;
        dormir(a_real(espera) * static_cast<double>(++fallidos));
    }
    return py::none();
}

}  // namespace vardelo::descargar
