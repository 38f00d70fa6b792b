/*
 * Reads the signal and the filters of a genome from Python objects and gives them to the
 * generators in `nucleo`, which return MQL5 text. The same path serves two styles of number, one
 * for display and one for files, chosen by the `Escritura` that is passed down. An unknown family
 * or filter type comes back as nothing, while a value of the wrong kind raises. `impedimento` runs
 * the display path over the whole genome to find out beforehand whether there is code for it.
 */
#include "forjasesor/genoma.hpp"

#include "comun/nucleo/tablas.hpp"
#include "comun/python/valores.hpp"
#include "forjasesor/nucleo/literales.hpp"
#include "forjasesor/nucleo/senales.hpp"

namespace vardelo::forjasesor {
namespace {

/// How numbers are written: as the interface is shown them, or for a file that must compile.
struct Escritura {
    std::string (*real)(double);
    std::string (*entero)(std::string cifras);
};

// For display, the digits of an integer pass through unchanged, however many there are; the file
// style sends them through `cifras_de_int`.
constexpr Escritura A_LA_VISTA{nucleo::literal_real, [](std::string cifras) { return cifras; }};
constexpr Escritura EN_ARCHIVO{nucleo::literal_finito, nucleo::cifras_de_int};

// Stays in the interpreter's integers, so a large value keeps all its digits. `entero` goes
// through a double instead.
std::string cifras(py::handle valor) {
    return py::str(int_de(valor));
}

std::string alguno_de(std::string_view serie, py::handle valores, const Escritura& escritura) {
    std::vector<std::string> numeros;
    for (const py::handle valor : py::iter(valores)) numeros.push_back(escritura.entero(cifras(valor)));
    return nucleo::alguno_de(serie, numeros);
}

/// `n` and `lim` must be numbers whatever the type; any other key is read only if it is written.
std::optional<nucleo::Filtro> leer_filtro(py::handle z, const Escritura& escritura = A_LA_VISTA) {
    const py::object tipo = z["t"];
    const bool sobre = a_bool(obtener(z, "sobre", py::bool_(true)));
    const std::string n = entero(obtener(z, "n", py::int_(0)));
    const double lim = a_real(obtener(z, "lim", py::int_(0)));
    // The generator calls this for the slots it finds in the chosen type, which is why a key that
    // the type does not use may be missing.
    return nucleo::codigo_de_filtro(a_palabra(tipo), sobre, [&](std::string_view hueco) {
        const std::string clave(hueco);
        if (clave == "n") return escritura.entero(n);
        if (clave == "lim") return escritura.real(lim);
        if (clave == "pct" || clave == "k") return escritura.real(a_real(obtener(z, clave.c_str(), py::int_(1))));
        // A streak without `n` has 2 candles, although the general default above is 0. The
        // direction goes in here because the filter table uses the same condition for both values
        // of `sobre`.
        if (clave == "racha") return nucleo::racha(cifras(obtener(z, "n", py::int_(2))), sobre);
        if (clave == "dias") return alguno_de("NYDOW", obtener(z, "dias", py::list()), escritura);
        if (clave == "meses") return alguno_de("NYMES", obtener(z, "meses", py::list()), escritura);
        // The remaining slots, such as `desde` and `hasta`, have no default: a missing key raises.
        return escritura.entero(cifras(z[clave.c_str()]));
    });
}

std::optional<nucleo::FiltroColocado> colocar(py::handle z, py::handle j, const Escritura& escritura) {
    const py::object velas = obtener(z, "tf");
    const auto codigo = leer_filtro(z, escritura);
    if (!codigo) return std::nullopt;
    // A missing or empty `tf` means the strategy's own candles. Any other value must be in
    // `SUPERIORES`, or `fila_de` raises a KeyError.
    if (!a_bool(velas)) return nucleo::en_velas_propias(*codigo);
    return nucleo::en_velas_superiores(*codigo, fila_de(nucleo::SUPERIORES, velas), py::str(j));
}

std::optional<std::string> senal_escrita(py::handle fam, py::handle p, const Escritura& escritura) {
    const py::list dados = a_bool(p) ? list_de(p) : py::list();
    // Parameters that were not given count as 0, so p = [20] is read as 20, 0, 0, and entries past
    // the last one needed are ignored.
    const auto en = [&](std::size_t k) { return k < dados.size() ? py::object(dados[k]) : py::int_(0); };

    // All three must be finite numbers, also for a family that reads none.
    nucleo::Parametros parametros;
    for (std::size_t k = 0; k < nucleo::PARAMETROS_POR_SENAL; ++k) {
        parametros.enteros[k] = entero(en(k));
        parametros.reales[k] = f(en(k));
    }
    // This function refers to `en` and `dados`, which are local, so `parametros` must not outlive
    // the call.
    parametros.indice = [&](std::size_t k) { return PyNumber_AsSsize_t(int_de(en(k)).ptr(), nullptr); };  // clamps
    parametros.entero_usado = escritura.entero;
    return nucleo::cuerpo_de_senal(a_clave(fam), parametros);
}

}  // namespace

std::string a_clave(py::handle valor) {
    // The hash is thrown away; the call is there to raise on an unhashable value such as a list.
    py::hash(valor);
    return a_palabra(valor);
}

std::optional<std::string> senal(py::handle fam, py::handle p) {
    return senal_escrita(fam, p, A_LA_VISTA);
}

std::optional<std::string> senal_para_archivo(py::handle fam, py::handle p) {
    return senal_escrita(fam, p, EN_ARCHIVO);
}

std::optional<nucleo::FiltroColocado> filtro_para_archivo(py::handle z, py::handle j) {
    return colocar(z, j, EN_ARCHIVO);
}

std::string f(py::handle x) {
    return nucleo::literal_real(a_real(x));
}

std::string entero(py::handle x) {
    return nucleo::literal_entero(a_real(x));
}

// Gives the declarations and the condition as a pair, or None for an unknown type. It does not
// look at `tf`; `filtro_completo` does.
py::object filtro(py::handle z) {
    const auto codigo = leer_filtro(z);
    if (!codigo) return py::none();
    return py::make_tuple(codigo->declaraciones, codigo->condicion);
}

py::tuple filtro_completo(py::handle z, py::handle j) {
    const auto colocado = colocar(z, j, A_LA_VISTA);
    if (!colocado) return py::make_tuple(py::none(), py::none());
    return py::make_tuple(colocado->linea, colocado->funcion);
}

// The generated text is discarded, and the first obstacle found is the answer. Numbers are tried
// in the display style, so the stricter rules for files apply later, in `codigo_de`.
std::optional<py::str> impedimento(py::handle x) {
    const py::object gen = x["gen"];
    const py::object fam = gen["fam"];
    if (!senal(fam, gen["p"])) return "la señal «{!s}» llega en la fase 2"_s.format(fam);
    for (const py::handle z : py::iter(obtener(gen, "filtros", py::list()))) {
        const py::object velas = obtener(z, "tf");
        // Tested with `buscar_fila` so that an unknown timeframe becomes a readable reason;
        // `colocar` would raise for it.
        if (a_bool(velas) && buscar_fila(nucleo::SUPERIORES, a_clave(velas)) == nullptr) {
            return "temporalidad superior «{!s}» no admitida"_s.format(velas);
        }
        if (!leer_filtro(z)) return "el filtro «{!s}» todavía no se exporta"_s.format(z["t"]);
    }
    return std::nullopt;
}

// Gives (True, "") when nothing stands in the way, else False and the reason.
py::tuple exportable(py::handle x) {
    const auto motivo = impedimento(x);
    return py::make_tuple(!motivo, motivo.value_or(py::str()));
}

}  // namespace vardelo::forjasesor
