/*
 * Recognises export files by their header and answers what the importer asks of it: timeframe,
 * symbol, server, market class. The header is read in C++ with the GIL released and becomes a
 * Python dict. An Exportacion keeps that dict next to its path, so later questions do not read the
 * file again.
 */
#include "tomavela/exportacion.hpp"

#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "tomavela/nucleo/cabecera.hpp"
#include "tomavela/nucleo/simbolos.hpp"

namespace vardelo::tomavela {
namespace {

struct Periodo {
    const char* codigo;  ///< MetaTrader's
    std::string_view tf;
};

// Also the list of what is accepted: a file whose "tf" is not here, such as H4, is not recognised.
// The Python table is built from the same list.
constexpr auto PERIODOS = std::to_array<Periodo>({{"M1", "1m"}, {"M5", "5m"}, {"H1", "1h"}, {"D1", "1d"}});

// Latin-1 has a character for each of the 256 bytes, so this cannot fail: byte 0xF1 becomes ñ.
// Handing the string straight to pybind11 would decode it as UTF-8 and throw on that byte.
py::object de_latin1(const std::string& texto) {
    return py::bytes(texto).attr("decode")("latin-1");
}

}  // namespace

std::optional<Exportacion> Exportacion::reconocer(py::handle ruta) {
    const py::object pares = tomavela::cabecera(ruta);
    if (pares.is_none()) return std::nullopt;
    for (const auto& [codigo, clave] : PERIODOS) {
        if (es_texto(obtener(pares, "tf"), codigo)) return Exportacion{a_ruta(ruta), pares, clave};
    }
    return std::nullopt;
}

bool Exportacion::es_referencia() const {
    return texto_de(ruta.filename()).starts_with(PREFIJO_DE_REFERENCIA);
}

py::str Exportacion::simbolo() const {
    return py::object(cabecera["simbolo"]);
}

py::str Exportacion::servidor() const {
    return obtener(cabecera, "servidor", py::str());
}

py::object cabecera(py::handle ruta) {
    const Ruta archivo = a_ruta(ruta);
    std::optional<nucleo::Pares> pares;
    // A file that cannot be read leaves the optional empty, and so ends in the same None as a file
    // that is no export.
    capturar([&] { pares = sin_gil([&] { return nucleo::leer_cabecera(archivo); }); }, PyExc_OSError);
    if (!pares) return py::none();
    py::dict resultado;
    for (const auto& [clave, valor] : *pares) resultado[de_latin1(clave)] = de_latin1(valor);
    return resultado;
}

std::string_view clase_de(py::handle cabecera) {
    // Puts "" in place of a missing or empty field, so that lower and upper can be called on it.
    const auto texto = [&](const char* clave) { return o_bien(obtener(cabecera, clave), py::str()); };
    const std::string grupo = a_texto(texto("ruta").attr("lower")());
    return nucleo::clase_de(grupo, en_mayusculas(texto("simbolo")));
}

std::optional<int> ancla_ny(py::handle simbolo, py::handle clase) {
    const bool es_forex = es_texto(clase, "forex");
    // For forex the symbol plays no part, so an empty one is passed and only the flag counts.
    return nucleo::hora_de_apertura(es_forex ? "" : en_mayusculas(simbolo), es_forex);
}

std::string en_mayusculas(py::handle texto) {
    return a_texto(texto.attr("upper")());
}

py::dict tabla_de_tf() {
    py::dict tabla;
    for (const auto& [codigo, tf] : PERIODOS) tabla[codigo] = tf;
    return tabla;
}

py::set tabla_de_divisas() {
    return py::cast(nucleo::DIVISAS);
}

py::object patron_de_indices() {
    const py::module_ re = modulo("re");
    return re.attr("compile")(nucleo::patron_de_indices_eeuu(), re.attr("IGNORECASE"));
}

}  // namespace vardelo::tomavela
