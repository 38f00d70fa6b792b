/*
 * Places a parsed export among the market files and builds the record that tells how it went.
 * Times are first moved to UTC, outside the registry; then one callback under the registry's lock
 * picks the name, writes the candles and enters their source. A name held by another origin is
 * left alone and the symbol gets a mark instead. Python objects are handled outside the `sin_gil`
 * blocks, whose lambdas use C++ data.
 */
#include "tomavela/mercados.hpp"

#include <system_error>

#include "comun/nucleo/fechas.hpp"
#include "comun/nucleo/mercados.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/registros.hpp"
#include "comun/python/valores.hpp"
#include "tomavela/nucleo/velas.hpp"
#include "tomavela/relojes.hpp"

namespace vardelo::tomavela {
namespace {

constexpr std::string_view MARCA = "-MT5";
constexpr const char* SIN_FECHA = "—";

// Daily candles return before `registro` is read, so for them it may lack a clock. For the others
// both fields become plain C++ values first, because the lambda must not touch Python objects.
nucleo::Velas velas_en_utc(const Lectura& archivo, py::handle registro) {
    const nucleo::Tabla& tabla = archivo.tabla;
    if (archivo.tf == "1d") return sin_gil([&] { return nucleo::Velas(tabla, nucleo::a_medianoche(tabla.tiempos())); });
    const nucleo::Reloj reloj{a_indice(registro["desfase"]), regla_o_eeuu(registro["regla"])};
    const nucleo::Zonas& tablas = zonas();
    return sin_gil([&] { return nucleo::Velas(tabla, nucleo::a_utc(tabla.tiempos(), reloj, tablas)); });
}

// Judged by size alone. On a missing file `is_empty` gives false and sets the error code, so the
// second test is what turns that case into false.
bool tiene_velas(const Ruta& mercado) {
    std::error_code no_existe;
    return !std::filesystem::is_empty(mercado, no_existe) && !no_existe;
}

py::dict logro(std::string_view simbolo, std::string_view tf, std::string_view clase, const nucleo::Velas& velas) {
    const std::size_t cuantas = velas.cuantas();
    // With no candles `cuantas - 1` wraps around to a huge index, which is harmless because the
    // count is tested before the index is used.
    const auto fecha = [&](std::size_t vela) {
        return cuantas > 0 ? fecha_iso(dia_de(velas.tiempo(vela))) : SIN_FECHA;
    };
    return py::dict("simbolo"_a = simbolo, "tf"_a = tf, "clase"_a = clase, "ok"_a = true, "velas"_a = cuantas,
                    "desde"_a = fecha(0), "hasta"_a = fecha(cuantas - 1));
}

// A file without a proper registry entry counts as another's, since its origin is unknown. An
// entry without its file does not hold the name.
bool es_de_otro(const std::string& base, const Exportacion& archivo, const py::dict& fuentes) {
    if (!existe(ruta_de_mercado(base, archivo.tf))) return false;
    const py::object entrada = obtener(fuentes, base.c_str());
    return !py::isinstance<py::dict>(entrada) || !obtener(entrada, "servidor").equal(archivo.servidor());
}

py::dict colocar(const Exportacion& archivo, const nucleo::Velas& velas, py::dict& fuentes) {
    const std::string_view clase = clase_de(archivo.cabecera);
    std::string simbolo = limpiar_simbolo(en_mayusculas(archivo.simbolo()));
    if (es_de_otro(nombre_base(clase, simbolo, archivo.tf), archivo, fuentes)) simbolo = marcar_simbolo(simbolo, MARCA);
    const std::string base = nombre_base(clase, simbolo, archivo.tf);
    const Ruta ruta = ruta_de_mercado(base, archivo.tf);
    // An empty export must not wipe out candles already stored; where there are none, it is still
    // written.
    if (velas.cuantas() == 0 && tiene_velas(ruta)) return rechazo(archivo, "el archivo no trae velas válidas");

    py::dict detalle = logro(simbolo, archivo.tf, clase, velas);
    sin_gil([&] { velas.guardar(ruta, atender_senales); });
    // Entered after the save, so a failed write never reaches this line. The server kept here is
    // what `es_de_otro` compares on the next import, which lets the same server update its own
    // file under the same name.
    fuentes[str_de(base)] =
        py::dict("fuente"_a = "mt5", "servidor"_a = archivo.servidor(), py::arg("simbolo_bróker") = archivo.simbolo());
    return detalle;
}

}  // namespace

// Carries the symbol as the export spells it, whereas `logro` gives the cleaned and perhaps marked
// one.
py::dict rechazo(const Exportacion& archivo, const char* motivo) {
    return py::dict("simbolo"_a = archivo.simbolo(), "tf"_a = archivo.tf, "ok"_a = false, "texto"_a = motivo);
}

py::dict escribir_mercado(const Lectura& archivo, py::handle reloj, const Ruta& registro_de_fuentes) {
    const nucleo::Velas velas = velas_en_utc(archivo, reloj);
    // Under the registry's lock, so that no other origin takes the name between the choice and the entry.
    py::dict detalle;
    actualizar_registro(registro_de_fuentes, [&](py::dict& fuentes) { detalle = colocar(archivo, velas, fuentes); });
    return detalle;
}

}  // namespace vardelo::tomavela
