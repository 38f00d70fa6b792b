/*
 * Opens sessions with the broker's program through `ib_async` and lends them to the module's other
 * operations. `conectar` gives candidate ports to `abrir_cliente` one by one and stops at the
 * first that connects. `consultar` builds on it: it connects, hands the `Conexion` to a callback
 * and disconnects afterwards, which is how `probar` gets its answer.
 */
#include "bolsario/conexion.hpp"

#include "bolsario/nucleo/puertos.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::bolsario {
namespace {

constexpr int SEGUNDOS_PARA_CONECTAR = 6;
constexpr int SEGUNDOS_POR_PETICION = 90;
constexpr py::ssize_t LARGO_DE_LA_CAUSA = 120;

// The fallback list is read from the Python module at the time of the call, not from the C++
// table, so a changed `PUERTOS` attribute is honoured.
py::object puertos_a_probar(py::handle puerto) {
    if (a_bool(puerto)) return py::make_tuple(int_de(puerto));
    return modulo("bolsario").attr("PUERTOS");
}

}  // namespace

py::object abrir_cliente(py::handle puerto) {
    // The library looks for the current loop while it is being imported.
    const py::module_ asyncio = modulo("asyncio");
    asyncio.attr("set_event_loop")(asyncio.attr("new_event_loop")());
    py::object ib = modulo("ib_async").attr("IB")();
    // Bounds blocking requests that set no timeout of their own, which the library would otherwise
    // wait on without end.
    ib.attr("RequestTimeout") = SEGUNDOS_POR_PETICION;
    ib.attr("connect")(nucleo::DIRECCION, int_de(puerto), "clientId"_a = nucleo::CLIENTE, "readonly"_a = true,
                       "timeout"_a = SEGUNDOS_PARA_CONECTAR);
    return ib;
}

Conexion conectar(py::handle puerto) {
    py::object causa = py::str();
    for (const py::handle candidato : py::iter(puertos_a_probar(puerto))) {
        Conexion conexion;
        const py::object error = capturar([&] { conexion = {abrir_cliente(candidato), int_de(candidato)}; });
        if (!error) return conexion;
        // Just the last port's failure survives to the final message. Its repr is used because a
        // bare `TimeoutError()` has an empty text.
        causa = cortar(" ({!r})"_s.format(error), LARGO_DE_LA_CAUSA);
    }
    fallar(PyExc_ConnectionError, "No encuentro TWS ni IB Gateway abiertos con la API activada{}"_s.format(causa));
}

py::dict consultar(py::handle puerto, const std::function<py::dict(const Conexion&)>& consulta) {
    const Conexion conexion = conectar(puerto);
    py::dict respuesta;
    con_cierre([&] { respuesta = consulta(conexion); }, [&] { conexion.ib.attr("disconnect")(); });
    return respuesta;
}

py::dict probar(py::handle puerto) {
    return consultar(puerto, [](const Conexion& conexion) {
        const py::object nombres = modulo("bolsario").attr("NOMBRE_PUERTO");
        const py::object donde = nombres.attr("get")(conexion.puerto, "puerto {}"_s.format(conexion.puerto));
        const py::object version = conexion.ib.attr("client").attr("serverVersion")();
        return py::dict("ok"_a = true, "puerto"_a = conexion.puerto, "donde"_a = donde, "version"_a = version);
    });
}

}  // namespace vardelo::bolsario
