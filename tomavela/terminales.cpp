/*
 * Finds the `MQL5` folders of MetaTrader 5 in the usual places of each operating system and works
 * on them. `instalaciones` is the base of the rest: `instalar_script` copies the script into each
 * terminal and creates the folder for its exports, and `exportados` later lists the CSV files of
 * that same folder. A copy or a summary that fails with `OSError` leaves out that terminal or file
 * only.
 */
#include "tomavela/terminales.hpp"

#include <cstdint>

#include "comun/python/anfitrion.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"
#include "tomavela/exportacion.hpp"
#include "tomavela/nucleo/cabecera.hpp"

namespace vardelo::tomavela {
namespace {

enum class Sistema : std::uint8_t { macos, windows, otro };

struct Lugar {
    Sistema sistema;
    const char* variable;  ///< names the folder to search from, unless it is null, unset or empty
    const char* por_defecto;
    std::string_view patron;
};

// All the entries of the current system are searched, and they may overlap: on macOS, "MetaTrader
// 5" inside the `net.metaquotes.wine.metatrader5` folder matches both patterns. `instalaciones`
// removes such duplicates.
constexpr auto LUGARES = std::to_array<Lugar>({
    {Sistema::macos, nullptr, "~/Library/Application Support",
     "net.metaquotes.wine.metatrader5/drive_c/Program Files/*/MQL5"},
    {Sistema::macos, nullptr, "~/Library/Application Support", "*/drive_c/Program Files/*MetaTrader*/MQL5"},
    {Sistema::windows, "APPDATA", "~/AppData/Roaming", "MetaQuotes/Terminal/*/MQL5"},
    {Sistema::windows, "ProgramFiles", "C:\\Program Files", "*/MQL5"},
    {Sistema::windows, "ProgramFiles(x86)", "C:\\Program Files (x86)", "*/MQL5"},
    {Sistema::otro, nullptr, "~", ".wine*/drive_c/Program Files/*/MQL5"},
    {Sistema::otro, nullptr, "~", ".mt5/drive_c/Program Files/*/MQL5"},
});

constexpr std::array EXTENSIONES_DEL_SCRIPT{".mq5", ".ex5"};

// Python reports `os.name` as "posix" on macOS and Linux alike, so macOS has to be told by
// `sys.platform`.
Sistema sistema_actual() {
    if (es_texto(modulo("sys").attr("platform"), "darwin")) return Sistema::macos;
    return es_texto(modulo("os").attr("name"), "nt") ? Sistema::windows : Sistema::otro;
}

Ruta raiz_de(const Lugar& lugar) {
    const py::object ajuste = lugar.variable ? obtener(modulo("os").attr("environ"), lugar.variable) : py::none();
    // `expanduser` replaces only a leading "~", so the defaults that start with a drive letter
    // pass through unchanged.
    return a_ruta(o_bien(ajuste, modulo("os.path").attr("expanduser")(lugar.por_defecto)));
}

Ruta carpeta_de_scripts(py::handle terminal) {
    return a_ruta(terminal) / "Scripts";
}

Ruta carpeta_de_exportados(py::handle terminal) {
    return a_ruta(terminal) / "Files" / "Vardelo";
}

/// Whether there was any script file to copy.
bool instalar_en(py::handle terminal) {
    const py::module_ propio = modulo("tomavela");
    bool copiado = false;
    for (const char* extension : EXTENSIONES_DEL_SCRIPT) {
        const Ruta nombre = con_sufijo(a_ruta(propio.attr("SCRIPT")), extension);
        const Ruta origen = a_ruta(propio.attr("CARPETA_SCRIPT")) / nombre;
        // Source and compiled script are independent: either one is enough for the terminal to
        // count as served.
        if (!existe(origen)) continue;
        // `copy2` overwrites a script of the same name, so installing again updates it, and it
        // keeps the file's modification time.
        modulo("shutil").attr("copy2")(str_de_ruta(origen), str_de_ruta(carpeta_de_scripts(terminal) / nombre));
        copiado = true;
    }
    // Done even when no script was copied; a folder that already exists is no error.
    std::filesystem::create_directories(carpeta_de_exportados(terminal));
    return copiado;
}

py::dict resumen_de(const Exportacion& archivo) {
    const py::str ruta = str_de_ruta(archivo.ruta);
    const auto contar = [&] { return sin_gil([&] { return nucleo::contar_velas(archivo.ruta); }); };
    // An `OSError` while counting gives 0 candles and the file is still listed. If the file is
    // gone by then, `getmtime` below raises, and `exportados` drops it.
    const std::size_t velas = intentar(contar, PyExc_OSError).value_or(0);
    return py::dict("ruta"_a = ruta, "simbolo"_a = obtener(archivo.cabecera, "simbolo"), "tf"_a = archivo.tf,
                    "servidor"_a = archivo.servidor(), "clase"_a = clase_de(archivo.cabecera),
                    "descripcion"_a = obtener(archivo.cabecera, "descripcion", py::str()), "velas"_a = velas,
                    "fecha"_a = modulo("os.path").attr("getmtime")(ruta));
}

py::list ordenadas(py::handle rutas) {
    return modulo("builtins").attr("sorted")(rutas);
}

}  // namespace

py::list buscar(const Ruta& carpeta, std::string_view patron) {
    const py::module_ glob = modulo("glob");
    // Without this, brackets in a folder name would be read as wildcards: "C[1]" becomes "C[[]1]",
    // which matches just that name.
    const Ruta literal = a_ruta(glob.attr("escape")(str_de_ruta(carpeta)));
    return glob.attr("glob")(str_de_ruta(literal / ruta_de(patron)));
}

Ruta carpeta_del_script(const py::module_& m) {
    const Ruta recursos = carpeta("RECURSOS");
    // With resources in "app/web" or directly in "app", the folder tried is "app/mql5" in both
    // cases.
    const Ruta de_la_aplicacion = (recursos.filename() == "web" ? recursos.parent_path() : recursos) / "mql5";
    return es_carpeta(de_la_aplicacion) ? de_la_aplicacion : carpeta_del_modulo(m) / "mql5";
}

py::list instalaciones() {
    py::set halladas;
    for (const Lugar& lugar : LUGARES) {
        if (lugar.sistema != sistema_actual()) continue;
        for (const py::handle terminal : buscar(raiz_de(lugar), lugar.patron)) {
            // A match counts only if it has a `Scripts` folder, the target of the copy. `realpath`
            // gives one spelling to a folder reached through a link or by two patterns, so the set
            // holds it once.
            if (es_carpeta(carpeta_de_scripts(terminal))) halladas.add(modulo("os.path").attr("realpath")(terminal));
        }
    }
    return ordenadas(halladas);
}

py::list instalar_script() {
    py::list hechas;
    for (const py::handle terminal : instalaciones()) {
        // False stands for both a failed copy and a lack of script files, so the list names only
        // terminals that received at least one file.
        if (intentar([&] { return instalar_en(terminal); }, PyExc_OSError).value_or(false)) hechas.append(terminal);
    }
    return hechas;
}

py::list exportados() {
    py::list resumenes;
    for (const py::handle terminal : instalaciones()) {
        for (const py::handle ruta : ordenadas(buscar(carpeta_de_exportados(terminal), "*.csv"))) {
            atender_senales();
            const auto archivo = Exportacion::reconocer(ruta);
            // Other CSV files that are not recognised as exports, and those marked as reference,
            // stay out of the list.
            if (!archivo || archivo->es_referencia()) continue;
            // The script or the user may delete a file at any moment.
            capturar([&] { resumenes.append(resumen_de(*archivo)); }, PyExc_OSError);
        }
    }
    return resumenes;
}

}  // namespace vardelo::tomavela
