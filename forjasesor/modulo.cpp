/*
 * Defines the Python module: it publishes the folders, the lookup tables and the functions that
 * generate and export MQL5. The tables are filled from the constants in `nucleo`.
 */
#include "comun/python/anfitrion.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "forjasesor/exportacion.hpp"
#include "forjasesor/genoma.hpp"
#include "forjasesor/nucleo/senales.hpp"
#include "forjasesor/nucleo/temporalidades.hpp"

using namespace vardelo;
using namespace vardelo::forjasesor;

PYBIND11_MODULE(forjasesor, m) {
    const DefinicionDeModulo definicion;
    m.doc() = "Vardelo · exporta una estrategia como Expert Advisor de MetaTrader 5 (MQL5).";

    // `exportacion.cpp` reads these two attributes back by name, so they are part of how an export
    // works and not just information for Python.
    m.attr("AQUI") = str_de_ruta(carpeta_de_recursos(m));
    m.attr("EXPORTADAS") = str_de_ruta(carpeta("USUARIO") / "exportadas" / "mt5");

    m.def("f", &f, "x"_a);
    m.def("_i", &entero, "x"_a);
    m.def("senal", &senal, "fam"_a, "p"_a);
    m.def("filtro", &filtro, "z"_a);
    m.attr("SOPORTADAS") = nucleo::familias();

    m.attr("SEG_TF") = py::dict();
    // Fills a Python copy of the table. The C++ code goes on using its own constants, so changing
    // the dictionary does not alter an export.
    for (const auto& [clave, segundos] : nucleo::SUPERIORES) m.attr("SEG_TF")[str_de(clave)] = segundos;
    m.def("filtro_completo", &filtro_completo, "z"_a, "j"_a);
    m.def("exportable", &exportable, "x"_a);

    m.attr("TF") = py::dict();
    for (const auto& [clave, periodo, minutos, agrupar] : nucleo::TEMPORALIDADES) {
        m.attr("TF")[str_de(clave)] = py::make_tuple(periodo, minutos, agrupar);
    }
    m.def("exportar", &exportar, "x"_a);
    // The defaults describe a strategy on one market: the whole capital, no suffix and no
    // portfolio.
    m.def("_exportar_uno", &exportar_uno, "x"_a, "fraccion"_a = 1.0, "sufijo"_a = "", "cartera"_a = py::none());
}
