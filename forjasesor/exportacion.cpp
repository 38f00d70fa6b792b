/*
 * Turns a strategy record into MQL5 source files on disk and a dictionary that describes them.
 * `exportar` first asks `impedimento` for a reason to refuse, then writes one file for a single
 * market or one per market of a portfolio. For each file, `valores_de` gathers the text of the
 * placeholders, `componer` puts it into the template, and `escribir` checks the name and saves.
 * Folders come from attributes of the Python module, which must be set before an export runs.
 */
#include "forjasesor/exportacion.hpp"

#include "comun/nucleo/tablas.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/valores.hpp"
#include "forjasesor/genoma.hpp"
#include "forjasesor/nucleo/asesor.hpp"
#include "forjasesor/nucleo/literales.hpp"

namespace vardelo::forjasesor {
namespace {

// These two numbers are the fixed part of `numero_magico`: a base, and the step between
// neighbouring markets of one portfolio.
constexpr std::size_t MAGICO_BASE = 7'700'000;
constexpr std::size_t MAGICO_POR_MERCADO = 1'000'000;

/// The number by which the template knows a word of the genome.
struct Opcion {
    std::string_view clave;
    const char* numero;
};

// The two tables treat an unknown word differently. An exit goes through `fila_de` and raises a
// KeyError, while an entry type that is not listed falls back to "0" in `tipo_de_entrada`.
constexpr auto SALIDAS = std::to_array<Opcion>({{"fija", "0"}, {"arrastre", "1"}, {"contraria", "2"}});
constexpr auto ENTRADAS_PENDIENTES = std::to_array<Opcion>({{"stop", "1"}, {"limite", "2"}});

/// One market's share of a strategy.
struct Encargo {
    py::handle x;
    py::handle fraccion;
    py::list cartera;  ///< empty for a strategy on one market
};

// The lines and the functions need not match in number: a filter on the strategy's own candles
// gives a line and no function.
struct Codigo {
    std::string senal;
    std::vector<std::string> lineas_de_filtro, funciones_de_filtro;
};

// The attribute is read again at each call, so a folder changed from Python applies to the next
// export.
Ruta carpeta_propia(const char* nombre) {
    return a_ruta(modulo("forjasesor").attr(nombre));
}

// Bytes that are not valid UTF-8 raise here, before any output exists. Line ends are made uniform
// because `contenido_de_archivo` later expands each "\n".
std::string leer_recurso(const char* nombre) {
    const py::bytes contenido(leer_archivo(carpeta_propia("AQUI") / nombre));
    return nucleo::texto_de_recurso(a_texto(contenido.attr("decode")("utf-8")));
}

py::list lista_o_vacia(py::handle valor) {
    return a_bool(valor) ? list_de(valor) : py::list();
}

std::string real(py::handle valor) {
    return nucleo::literal_finito(a_real(valor));
}

std::string entero_int(py::handle valor) {
    return nucleo::cifras_de_int(entero(valor));
}

std::string logico(bool valor) {
    return valor ? "true" : "false";
}

std::string visible(py::handle mercado) {
    return nucleo::mercado_visible(a_texto(mercado));
}

std::string tipo_de_entrada(py::handle entrada) {
    const Opcion* pendiente = buscar_fila(ENTRADAS_PENDIENTES, a_palabra(obtener(entrada, "tipo")));
    return pendiente != nullptr ? pendiente->numero : "0";
}

/// In the interpreter's integers, which do not wrap, and with its idea of a digit.
std::string numero_magico(const Encargo& encargo) {
    // Id "S12" on the second market of a portfolio gives 12 + 7,700,000 + 1 × 1,000,000 =
    // 8,700,012. An id without digits counts as 1, so alone on one market it gives 7,700,001. The
    // market must be in the portfolio list when there is one, or `index` raises.
    const py::object cifras = modulo("re").attr("sub")("\\D", "", encargo.x["id"]);
    const py::int_ del_id(o_bien(cifras, py::int_(1)));
    const py::int_ posicion =
        encargo.cartera.empty() ? py::int_(0) : encargo.cartera.attr("index")(encargo.x["mercado"]);
    return py::str(del_id + py::int_(MAGICO_BASE) + posicion * py::int_(MAGICO_POR_MERCADO));
}

Codigo codigo_de(py::handle gen) {
    const py::object fam = gen["fam"];
    const auto cuerpo = senal_para_archivo(fam, gen["p"]);
    if (!cuerpo) fallar(PyExc_TypeError, "la señal «{!s}» no tiene código"_s.format(fam));
    Codigo codigo{*cuerpo, {}, {}};
    for (const py::handle z : py::iter(obtener(gen, "filtros", py::list()))) {
        // The count of lines so far serves as the filter's number, which keeps the names of the
        // generated functions apart: the third filter gets 2, whether or not the earlier ones
        // needed a function.
        const auto colocado = filtro_para_archivo(z, py::int_(codigo.lineas_de_filtro.size()));
        if (!colocado) fallar(PyExc_TypeError, "el filtro «{!s}» no tiene código"_s.format(z["t"]));
        codigo.lineas_de_filtro.push_back(colocado->linea);
        if (colocado->funcion) codigo.funciones_de_filtro.push_back(*colocado->funcion);
    }
    return codigo;
}

// `velas` is stored as a view, so its text must outlive the header; `valores_de` passes a key of
// the constant table. Rule texts go in as they are, and `comentario_de` puts them on one line
// later.
nucleo::Cabecera cabecera_de(const Encargo& encargo, py::handle reglas, std::string_view velas) {
    const auto texto = [](py::handle valor) { return a_texto(py::str(valor)); };
    nucleo::Cabecera cabecera;
    cabecera.entrada = texto(reglas["entrada"]);
    for (const py::handle regla : py::iter(reglas["filtros"])) cabecera.filtros.push_back(texto(regla));
    cabecera.salida = texto(reglas["salida"]);
    cabecera.mercado = visible(encargo.x["mercado"]);
    cabecera.velas = velas;
    for (const py::handle mercado : encargo.cartera) cabecera.cartera.push_back(visible(mercado));
    return cabecera;
}

/// What goes into each placeholder. The order counts: see `componer`.
std::vector<nucleo::Valor> valores_de(const Encargo& encargo) {
    const py::module_ generador = modulo("generador");
    const py::handle x = encargo.x;
    const py::object gen = x["gen"];
    const py::object reglas = generador.attr("reglas")(gen, x["lado"]);
    const nucleo::Temporalidad& velas = fila_de(nucleo::TEMPORALIDADES, x["tf"]);
    const Codigo codigo = codigo_de(gen);
    const py::object entrada = o_bien(obtener(gen, "entrada"), py::dict());
    const nucleo::Cabecera cabecera = cabecera_de(encargo, reglas, velas.clave);
    // A quote or a NUL in the id raises here. This checked form goes into the names inside the
    // source, while `escribir` builds the file name from the raw id with a check of its own.
    const std::string id = nucleo::nombre_seguro(a_texto(x["id"]));
    const py::int_ cero(0);
    // The comparison is the interpreter's own, and any side that is not above zero is a sale.
    const bool compra = py::object(x["lado"]) > cero;
    const std::string titulo =
        cabecera.mercado + " " + std::string(velas.clave) + (compra ? " · compras" : " · ventas");
    // A placeholder inside a value is filled just from the entries below it. A {{SENAL}} in the
    // library text is replaced because SENAL comes later, but a {{NOMBRE}} there would stay as
    // written. Entries marked `registro` are inserted word for word, so braces in an id or a rule
    // text are not expanded. Moving an entry, or dropping its mark, changes that.
    return {
        {"NOMBRE", "Vardelo · " + id + " · " + titulo, nucleo::Origen::registro},
        {"NOMBRE_CORTO", id, nucleo::Origen::registro},
        {"VERSION", a_texto(modulo("rutas").attr("VERSION"))},
        {"FECHA", a_texto(modulo("time").attr("strftime")("%d/%m/%Y"))},
        {"REGLAS", nucleo::comentario_de(cabecera), nucleo::Origen::registro},
        {"MODO", es_texto(obtener(x, "tamano"), "riesgo") ? "0" : "2"},
        {"RIESGO", real(obtener(x, "riesgo_pct", py::int_(1)))},
        {"APAL", real(generador.attr("apalancamiento")(obtener(x, "clase"), x["mercado"]))},
        {"RTH", logico(nucleo::en_horario_regular(a_palabra(x["clase"]), velas))},
        {"MAGIC", numero_magico(encargo)},
        {"LADO", compra ? "1" : "-1"},
        {"STOP", real(gen["stop"])},
        {"TP", real(o_bien(obtener(gen, "tp"), cero))},
        {"SALIDA", fila_de(SALIDAS, gen["salida"]).numero},
        {"BE", real(o_bien(obtener(gen, "be"), cero))},
        {"BARRAS", entero_int(gen["barras"])},
        {"SESION", logico(a_bool(obtener(gen, "sesion")))},
        {"ENTRADA", tipo_de_entrada(entrada)},
        {"ENTRADA_K", real(obtener(entrada, "k", cero))},
        {"ENTRADA_VENCE", entero_int(obtener(entrada, "vence", py::int_(1)))},
        {"TFBASE", std::string(velas.periodo)},
        {"MINTF", std::to_string(velas.minutos)},
        {"AGRUPAR", std::to_string(velas.agrupar)},
        {"BIBLIOTECA", leer_recurso("biblioteca.mqh") + "\n" + nucleo::unir(codigo.funciones_de_filtro, "\n\n")},
        {"SENAL", codigo.senal},
        {"FILTROS", nucleo::unir(codigo.lineas_de_filtro, "\n")},
        {"HISTORIA",
         nucleo::literal_de_historia(a_real(generador.attr("historia_necesaria")(gen, x["tf"], x["clase"])))},
        {"FRACCION", real(encargo.fraccion)},
    };
}

py::dict escribir(const Encargo& encargo, std::string_view sufijo) {
    const std::vector<nucleo::Valor> valores = valores_de(encargo);
    const py::str codigo = str_de(nucleo::componer(leer_recurso("plantilla.mq5"), valores));
    const std::string utf8 = codigo;  // refuses lone surrogates
    // The name is checked after the text is complete but before the folder is created, so a
    // refused name leaves the disk untouched.
    const py::str nombre = str_de(nucleo::nombre_de_archivo(a_texto(encargo.x["id"]), sufijo));
    const Ruta ruta = carpeta_propia("EXPORTADAS") / a_ruta(nombre);

    std::filesystem::create_directories(ruta.parent_path());
    escribir_archivo(ruta, nucleo::contenido_de_archivo(utf8));
    return py::dict("ok"_a = true, "ruta"_a = str_de_ruta(ruta), "nombre"_a = nombre, "codigo"_a = codigo,
                    "texto"_a =
                        "Expert Advisor creado: {}. Cópialo en MQL5/Experts de MetaTrader 5, compílalo (F7) y "
                        "pruébalo en el probador de estrategias."_s.format(nombre));
}

// Calls Python's own `dict` type, which copies the record and lets the keywords replace the two
// keys. The caller's record keeps its market and portfolio, though nested values such as `gen` are
// shared with the copy.
py::dict en_mercado(py::handle x, py::handle mercado) {
    return py::type::of(py::dict())(x, "mercado"_a = mercado, "cartera"_a = py::none());
}

py::list escribir_cartera(py::handle x, const py::list& mercados) {
    // Every name is tried first: one that will not do must not leave half a strategy exported.
    std::vector<std::string> sufijos;
    for (const py::handle mercado : mercados) {
        sufijos.push_back("_" + visible(mercado));
        // Called for its exception alone; the name it returns is built again in `escribir`.
        nucleo::nombre_de_archivo(a_texto(x["id"]), sufijos.back());
    }
    // Equal shares of the capital: four markets get 0.25 each. The list is not empty here, since
    // `exportar` comes this way with two markets or more.
    const py::float_ fraccion(1.0 / static_cast<double>(sufijos.size()));
    py::list archivos;
    for (std::size_t i = 0; i < sufijos.size(); ++i) {
        // The whole list goes along with each copy, because `numero_magico` needs the market's
        // position in it and the header comment names all the markets. The copy's own `cartera` is
        // None.
        archivos.append(escribir({en_mercado(x, mercados[i]), fraccion, mercados}, sufijos[i]));
    }
    return archivos;
}

py::str texto_de_cartera(const py::list& archivos) {
    py::list nombres;
    for (const py::handle archivo : archivos) nombres.append(archivo["nombre"]);
    return "Cartera exportada: {0} Expert Advisors ({1}). Pon cada uno en el gráfico de su mercado: cada uno usa "
           "1/{0} del capital, como en el backtest."_s.format(nombres.size(), ", "_s.attr("join")(nombres));
}

}  // namespace

// The result becomes the module's `AQUI`, from which `leer_recurso` takes the template and the
// library. The second folder is returned without a test that it exists.
Ruta carpeta_de_recursos(const py::module_& m) {
    Ruta junto_al_modulo = carpeta_del_modulo(m) / "mql5";
    if (es_carpeta(junto_al_modulo)) return junto_al_modulo;
    return carpeta("RECURSOS").parent_path() / "mql5";
}

// Does not ask `impedimento`, so a signal or filter without code raises a TypeError here instead
// of giving an answer with `ok` false. None for `cartera` means a strategy on one market.
py::dict exportar_uno(py::handle x, py::handle fraccion, py::handle sufijo, py::handle cartera) {
    return escribir({x, fraccion, lista_o_vacia(cartera)}, a_texto(sufijo));
}

py::dict exportar(py::handle x) {
    if (const auto motivo = impedimento(x)) {
        return py::dict("ok"_a = false,
                        "texto"_a = "{!s} todavía no se puede exportar a MetaTrader 5: {}."_s.format(x["id"], *motivo));
    }
    py::list mercados = lista_o_vacia(obtener(x, "cartera"));
    // The market is added to the new list that `lista_o_vacia` makes for a missing or empty
    // portfolio, so the record itself does not change.
    if (mercados.empty()) mercados.append(x["mercado"]);

    py::list archivos;
    // A portfolio of one market is exported like a plain strategy: no suffix, the whole capital,
    // and no portfolio line in the header.
    if (mercados.size() > 1) {
        archivos = escribir_cartera(x, mercados);
    } else {
        archivos.append(escribir({en_mercado(x, mercados[0]), py::float_(1.0), py::list()}, ""));
    }
    // The answer has the fields of the first file at its top level. It must be a copy: adding
    // `archivos` to the original would make the first entry of that list contain the list itself.
    py::dict respuesta = archivos[0].attr("copy")();
    respuesta["archivos"] = archivos;
    if (archivos.size() > 1) respuesta["texto"] = texto_de_cartera(archivos);
    return respuesta;
}

}  // namespace vardelo::forjasesor
