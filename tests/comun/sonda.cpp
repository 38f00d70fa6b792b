// Exposes the shared helpers, so that the tests can hold them against the interpreter itself.
#include "comun/nucleo/csv.hpp"
#include "comun/nucleo/estadistica.hpp"
#include "comun/nucleo/fechas.hpp"
#include "comun/nucleo/numeros.hpp"
#include "comun/python/arreglos.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/json.hpp"
#include "comun/python/valores.hpp"

using namespace vardelo;

// Helpers whose C++ signature already suits Python are bound as they are; the others get a lambda
// that only converts arguments and results.
PYBIND11_MODULE(sonda, m) {
    const DefinicionDeModulo definicion;

    m.def("texto_real", &texto_real);
    m.def("con_miles", &con_miles);
    m.def("leer_real", &leer_real);
    m.def("leer_entero", &leer_entero);
    m.def("truncar", &truncar);
    m.def("redondear", &redondear);
    m.def("redondear_como_numpy", &redondear_como_numpy);
    // Gives quotient and remainder in the order of Python's `divmod`, which answers (-4, 1) for -7
    // and 2.
    m.def("divmod", [](std::int64_t a, std::int64_t b) { return std::pair(cociente(a, b), resto(a, b)); });

    m.def("dia_de", [](int ano, int mes, int dia) { return dia_de(Fecha{ano, mes, dia}); });
    m.def("fecha_iso", &fecha_iso);
    // The cast hands Python a plain integer.
    m.def("dia_de_la_semana", [](std::int64_t dia) { return static_cast<int>(dia_de_la_semana(dia)); });

    m.def("suma", [](py::handle x) { return suma(a_vector<double>(x)); });
    m.def("correlacion",
          [](py::handle x, py::handle y) { return correlacion(a_vector<double>(x), a_vector<double>(y)); });

    m.def("leer_csv", [](std::string_view texto) {
        std::vector<std::vector<std::string>> filas;
        for (LectorCsv lector(texto); lector.avanzar();) {
            // The fields are copied into strings of their own, so a finished row does not depend
            // on the reader moving on.
            filas.emplace_back(lector.campos().begin(), lector.campos().end());
        }
        return filas;
    });
    m.def("campo_csv", [](std::string_view campo) {
        // The helper appends to a string, so starting from an empty one leaves just the written
        // field.
        std::string texto;
        anadir_campo(texto, campo);
        return texto;
    });

    // Takes a Python string to C++ text and back, which shows whether anything is lost on the way.
    m.def("ida_y_vuelta", [](py::handle texto) { return str_de(a_texto(texto)); });
    m.def("cortar", &cortar);
    // Both steps are Python callables, so a test can raise from either and watch what comes out.
    m.def("con_cierre", [](py::handle cuerpo, py::handle cierre) { con_cierre([&] { cuerpo(); }, [&] { cierre(); }); });

    // Returned as bytes, because a plain `std::string` would be decoded as UTF-8 and fail on other
    // content.
    m.def("leer_archivo", [](py::handle ruta) { return py::bytes(leer_archivo(a_ruta(ruta))); });
    // `datos` can be `bytes` or `str`; pybind11 passes a `str` as its UTF-8 bytes.
    m.def("reemplazar_archivo",
          [](py::handle ruta, std::string_view datos) { reemplazar_archivo(a_ruta(ruta), datos); });
    // Bytes again, so that a comparison covers the exact encoding and line ends.
    m.def("json_sangrado", [](py::handle valor) { return py::bytes(bytes_json(valor, FormaJson::sangrada)); });
}
