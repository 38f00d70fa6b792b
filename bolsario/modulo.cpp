/*
 * Exposes the broker functions to Python as the module `bolsario`, along with constants built from
 * the C++ tables. Some of those attributes are also read back from C++: `conectar` takes its
 * default ports from `PUERTOS`, and `probar` looks up port names in `NOMBRE_PUERTO`. Renaming them
 * would therefore break the C++ side as well.
 */
#include "bolsario/conexion.hpp"
#include "bolsario/contratos.hpp"
#include "bolsario/descarga.hpp"
#include "bolsario/historia.hpp"
#include "bolsario/nucleo/puertos.hpp"
#include "bolsario/nucleo/tipos.hpp"
#include "bolsario/tarea.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"

using namespace vardelo;
using namespace vardelo::bolsario;

namespace {

void definir_puertos(py::module_& m) {
    py::dict nombres;
    for (const auto& [numero, nombre] : nucleo::PUERTOS) nombres[py::int_(numero)] = nombre;
    m.attr("CLIENTE") = nucleo::CLIENTE;
    // A tuple made from a dict holds its keys in insertion order, so this is (7497, 7496, 4002,
    // 4001), the order in which ports are tried.
    m.attr("PUERTOS") = py::tuple(nombres);
    m.attr("NOMBRE_PUERTO") = nombres;
}

void definir_tipos(py::module_& m) {
    const py::dict clases;
    const py::dict precios;
    for (const nucleo::Tipo& tipo : nucleo::TIPOS) {
        clases[str_de(tipo.codigo)] = tipo.clase;
        // Lists just the exceptions: CASH and CMDTY with MIDPOINT, CRYPTO with AGGTRADES. A type
        // absent from `PRECIO` uses the usual price.
        if (tipo.precio != nucleo::PRECIO_HABITUAL) precios[str_de(tipo.codigo)] = tipo.precio;
    }
    m.attr("CLASE") = clases;
    m.attr("PRECIO") = precios;
}

}  // namespace

PYBIND11_MODULE(bolsario, m) {
    const DefinicionDeModulo definicion;
    m.doc() = "Vardelo · historia de Interactive Brokers, leída del TWS o IB Gateway de este ordenador (solo lectura).";

    definir_puertos(m);
    definir_tipos(m);
    m.attr("RESULTADO") = str_de_ruta(carpeta("USUARIO") / "bolsario_resultado.json");

    m.def("_ib", &abrir_cliente, "puerto"_a);
    m.def(
        "conectar",
        [](py::handle puerto) {
            const Conexion conexion = conectar(puerto);
            // `Conexion` is not registered as a Python type, so it is returned as a pair of client
            // and port. The Python caller takes over the duty to disconnect.
            return py::make_tuple(conexion.ib, conexion.puerto);
        },
        "puerto"_a = py::none());
    m.def("probar", &probar, "puerto"_a = py::none());

    m.def("buscar", &buscar, "texto"_a, "puerto"_a = py::none());
    m.def("_contrato", &resolver_contrato, "ib"_a, "x"_a);

    m.def("_pedir", &pedir, "ib"_a, "c"_a, "fin"_a, "trozo"_a, "barra"_a, "precio"_a);
    m.def("_historia", &historia, "ib"_a, "c"_a, "tipo"_a, "velas"_a, "anos"_a, "aviso"_a);

    m.def("descargar", &descargar, "orden"_a);
    m.def("tarea", &tarea, "args"_a);
}
