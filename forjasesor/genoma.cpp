#include "forjasesor/genoma.hpp"

#include "comun/nucleo/tablas.hpp"
#include "comun/python/valores.hpp"
#include "forjasesor/nucleo/literales.hpp"
#include "forjasesor/nucleo/senales.hpp"

namespace vardelo::forjasesor {
namespace {

using EscribirReal = std::string (*)(double);

std::string cifras(py::handle valor) {
    return py::str(int_de(valor));
}

std::string alguno_de(std::string_view serie, py::handle valores) {
    std::vector<std::string> numeros;
    for (const py::handle valor : py::iter(valores)) numeros.push_back(cifras(valor));
    return nucleo::alguno_de(serie, numeros);
}

/// `n` and `lim` must be numbers whatever the type; any other key is read only if it is written.
std::optional<nucleo::Filtro> leer_filtro(py::handle z, EscribirReal real = nucleo::literal_real) {
    const py::object tipo = z["t"];
    const bool sobre = a_bool(obtener(z, "sobre", py::bool_(true)));
    const std::string n = entero(obtener(z, "n", py::int_(0)));
    const double lim = a_real(obtener(z, "lim", py::int_(0)));
    return nucleo::codigo_de_filtro(a_palabra(tipo), sobre, [&](std::string_view hueco) {
        const std::string clave(hueco);
        if (clave == "n") return std::string(n);
        if (clave == "lim") return real(lim);
        if (clave == "pct" || clave == "k") return real(a_real(obtener(z, clave.c_str(), py::int_(1))));
        if (clave == "racha") return nucleo::racha(a_entero(obtener(z, "n", py::int_(2))), sobre);
        if (clave == "dias") return alguno_de("NYDOW", obtener(z, "dias", py::list()));
        if (clave == "meses") return alguno_de("NYMES", obtener(z, "meses", py::list()));
        return cifras(z[clave.c_str()]);
    });
}

std::optional<nucleo::FiltroColocado> colocar(py::handle z, py::handle j, EscribirReal real) {
    const py::object velas = obtener(z, "tf");
    const auto codigo = leer_filtro(z, real);
    if (!codigo) return std::nullopt;
    if (!a_bool(velas)) return nucleo::en_velas_propias(*codigo);
    return nucleo::en_velas_superiores(*codigo, fila_de(nucleo::SUPERIORES, velas), py::str(j));
}

}  // namespace

std::string a_clave(py::handle valor) {
    py::hash(valor);
    return a_palabra(valor);
}

std::optional<nucleo::FiltroColocado> filtro_para_archivo(py::handle z, py::handle j) {
    return colocar(z, j, nucleo::literal_finito);
}

std::string f(py::handle x) {
    return nucleo::literal_real(a_real(x));
}

std::string entero(py::handle x) {
    return nucleo::literal_entero(a_real(x));
}

std::optional<std::string> senal(py::handle fam, py::handle p) {
    const py::list dados = a_bool(p) ? list_de(p) : py::list();
    const auto en = [&](std::size_t k) { return k < dados.size() ? py::object(dados[k]) : py::int_(0); };

    // All three must be finite numbers, also for a family that reads none.
    nucleo::Parametros parametros;
    for (std::size_t k = 0; k < nucleo::PARAMETROS_POR_SENAL; ++k) {
        parametros.enteros[k] = entero(en(k));
        parametros.reales[k] = f(en(k));
    }
    parametros.indice = [&](std::size_t k) { return PyNumber_AsSsize_t(int_de(en(k)).ptr(), nullptr); };  // clamps
    return nucleo::cuerpo_de_senal(a_clave(fam), parametros);
}

py::object filtro(py::handle z) {
    const auto codigo = leer_filtro(z);
    if (!codigo) return py::none();
    return py::make_tuple(codigo->declaraciones, codigo->condicion);
}

py::tuple filtro_completo(py::handle z, py::handle j) {
    const auto colocado = colocar(z, j, nucleo::literal_real);
    if (!colocado) return py::make_tuple(py::none(), py::none());
    return py::make_tuple(colocado->linea, colocado->funcion);
}

std::optional<py::str> impedimento(py::handle x) {
    const py::object gen = x["gen"];
    const py::object fam = gen["fam"];
    if (!senal(fam, gen["p"])) return "la señal «{!s}» llega en la fase 2"_s.format(fam);
    for (const py::handle z : py::iter(obtener(gen, "filtros", py::list()))) {
        const py::object velas = obtener(z, "tf");
        if (a_bool(velas) && buscar_fila(nucleo::SUPERIORES, a_clave(velas)) == nullptr) {
            return "temporalidad superior «{!s}» no admitida"_s.format(velas);
        }
        if (!leer_filtro(z)) return "el filtro «{!s}» todavía no se exporta"_s.format(z["t"]);
    }
    return std::nullopt;
}

py::tuple exportable(py::handle x) {
    const auto motivo = impedimento(x);
    return py::make_tuple(!motivo, motivo.value_or(py::str()));
}

}  // namespace vardelo::forjasesor
