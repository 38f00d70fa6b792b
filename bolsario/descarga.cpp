/*
 * Downloads an order's markets one after another and stores each history as a market file with an
 * entry in the sources registry. `descargar` reads the order into an `Orden`, and `Descarga`
 * connects once, resolves each item's contract once and then fetches it for each candle size.
 * Progress and errors go to the shared `estado_`, which is closed at the end even after an
 * exception. Errors follow two paths: `capturar` alone keeps a failure local to its item, while
 * `anotando` notes it and throws it again.
 */
#include "bolsario/descarga.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "bolsario/conexion.hpp"
#include "bolsario/contratos.hpp"
#include "bolsario/historia.hpp"
#include "bolsario/nucleo/tipos.hpp"
#include "comun/nucleo/mercados.hpp"
#include "comun/python/anfitrion.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/estado.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/registros.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::bolsario {
namespace {

constexpr int ANOS_POR_DEFECTO = 10;
constexpr double MINIMO_DE_ANOS = 0.5;
constexpr double MAXIMO_DE_ANOS = 20;
constexpr std::size_t MINIMO_DE_VELAS = 50;
constexpr py::ssize_t LARGO_DE_ERROR = 200;
constexpr std::string_view FUENTE = "bolsario";
constexpr std::string_view MARCA = "-IB";
constexpr const char* SIN_DATOS = "bolsario no ha dado datos (¿hace falta suscripción de datos para este mercado?)";

struct Orden {
    py::object puerto;
    py::list items;
    std::vector<std::string> velas;
    double anos;
};

// Without a list both sizes are taken. Unknown sizes are dropped, so a list holding just "5m"
// yields no work rather than the default, and a repeated size is kept twice.
std::vector<std::string> velas_de(py::handle orden) {
    std::vector<std::string> admitidas;
    for (const py::handle velas : py::iter(o_bien(obtener(orden, "velas"), py::make_tuple("1h", "1d")))) {
        if (es_texto(velas, "1h") || es_texto(velas, "1d")) admitidas.push_back(a_texto(velas));
    }
    return admitidas;
}

double anos_de(py::handle orden) {
    const double anos = a_real(o_bien(obtener(orden, "anos"), py::int_(ANOS_POR_DEFECTO)));
    // Checked before clamping, because NaN would pass through `std::clamp` unchanged. Ordinary
    // values are pulled into range: 0.1 becomes 0.5 and 50 becomes 20.
    if (std::isnan(anos)) fallar(PyExc_ValueError, "los años de historia deben ser un número");
    return std::clamp(anos, MINIMO_DE_ANOS, MAXIMO_DE_ANOS);
}

Orden leer_orden(py::handle orden) {
    const py::list items(o_bien(obtener(orden, "items"), py::list()));
    return {obtener(orden, "puerto"), items, velas_de(orden), anos_de(orden)};
}

/// One item of an order.
struct Mercado {
    // Borrowed: the order's list keeps the item alive while the download runs.
    py::handle item;
    std::string simbolo;
    // Points into the type table or at a literal, not into the item's text, so it outlives the
    // temporary string that `mercado_de` passes in.
    std::string_view clase;
};

Mercado mercado_de(py::handle item) {
    const py::object simbolo = py::str(obtener(item, "simbolo", py::str())).attr("upper")();
    return {item, limpiar_simbolo(a_texto(simbolo)), nucleo::clase_admitida(a_palabra(obtener(item, "clase")))};
}

/// The market's plain name, unless a file of another origin has it.
std::string elegir_nombre(const Mercado& mercado, std::string_view velas, const py::dict& fuentes) {
    std::string base = nombre_base(mercado.clase, mercado.simbolo, velas);
    const py::object entrada = obtener(fuentes, base.c_str());
    // A file without a registry entry does not count as this source's own. It is left alone, and
    // the new history goes under the symbol marked with `MARCA`.
    const bool propio = py::isinstance<py::dict>(entrada) && es_texto(obtener(entrada, "fuente"), FUENTE);
    if (propio || !existe(ruta_de_mercado(base, velas))) return base;
    return nombre_base(mercado.clase, marcar_simbolo(mercado.simbolo, MARCA), velas);
}

/// The name is chosen and the file written under the registry's lock, so the choice rests on
/// what other origins have recorded up to this moment.
void guardar(const Mercado& mercado, std::string_view velas, const Historia& historia) {
    actualizar_registro(ruta_de_fuentes(), [&](py::dict& fuentes) {
        const std::string base = elegir_nombre(mercado, velas, fuentes);
        const Ruta ruta = ruta_de_mercado(base, velas);
        // A history cut short is better than none, but may be worse than the one already there.
        if (historia.corte && existe(ruta)) return;
        // The candles are plain C++ data, so the interpreter can run other threads during the
        // write. The registry entry follows the file: if writing throws, no entry is made for it.
        sin_gil([&] { nucleo::guardar_velas(ruta, historia.velas); });
        fuentes[str_de(base)] =
            py::dict("fuente"_a = FUENTE, "conId"_a = obtener(mercado.item, "conId"), "tipo"_a = mercado.item["tipo"]);
    });
}

class Descarga {
public:
    // `estado_` is sized from the member `orden_`, not from the parameter, which has been moved
    // from by then. This relies on `orden_` being declared first. Three items with two candle
    // sizes make six steps.
    explicit Descarga(Orden orden) : orden_(std::move(orden)), estado_(orden_.items.size() * orden_.velas.size()) {}

    void correr() {
        estado_.avisar("conectando con Interactive Brokers…"_s);
        con_cierre([&] { conectar_y_bajar(); }, [&] { estado_.cerrar(); });
    }

private:
    void conectar_y_bajar() {
        py::object ib;
        anotando([&] {
            leer_registro(ruta_de_fuentes());  // better to learn now that nothing could be recorded
            // A failed connection is noted in its own words and not thrown again; `ib` stays null
            // and the download ends quietly below.
            if (const py::object error = capturar([&] { ib = conectar(orden_.puerto).ib; })) anotar(py::str(error));
        });
        if (!ib) return;
        // The work and the disconnection are wrapped separately, so an error in either gets its
        // own note, and the client is disconnected even when the work throws.
        con_cierre([&] { anotando([&] { bajar_todo(ib); }); }, [&] { anotando([&] { ib.attr("disconnect")(); }); });
    }

    void bajar_todo(py::handle ib) {
        asegurar_registro(ruta_de_fuentes());
        for (const py::handle item : py::iter(orden_.items)) {
            const Mercado mercado = mercado_de(item);
            py::object contrato;
            if (const py::object error = capturar([&] { contrato = resolver_contrato(ib, item); })) {
                anotar(mercado, "{}: {!s}"_s.format(mercado.simbolo, error));
                // The item's steps are all counted at once, since none of its sizes will be tried.
                // Otherwise the count would end short of the total.
                estado_.contar(orden_.velas.size());
                continue;
            }
            for (const std::string& velas : orden_.velas) bajar(ib, contrato, mercado, velas);
        }
    }

    void bajar(py::handle ib, py::handle contrato, const Mercado& mercado, std::string_view velas) {
        const py::str trabajo = "{} {}"_s.format(mercado.simbolo, velas);
        const auto aviso = [&](const py::str& texto) { estado_.avisar("{} · {}"_s.format(trabajo, texto)); };
        aviso("pidiendo a bolsario…");

        Historia historia;
        const py::object error = capturar(
            [&] { historia = paginar(ib, contrato, a_palabra(mercado.item["tipo"]), velas, orden_.anos, aviso); });
        // The flow goes on after an error: `historia` is still empty then, so the size check below
        // counts the step and leaves.
        if (error) anotar(mercado, "{}: {!r}"_s.format(trabajo, error));
        if (historia.corte) anotar(mercado, "{}: historia incompleta: {}"_s.format(trabajo, historia.corte));

        if (historia.velas.size() < MINIMO_DE_VELAS) {
            // The generic text is for symbols with no error so far. After a more precise one, even
            // from another candle size, it would add nothing.
            if (!con_error_.contains(mercado.simbolo)) anotar(mercado, "{}: {}"_s.format(trabajo, SIN_DATOS));
            estado_.contar();
            return;
        }
        // Not captured here: a file or registry that cannot be written would fail for the
        // remaining markets too, so the error climbs to `anotando` and ends the download.
        guardar(mercado, velas, historia);
        estado_.contar();
        estado_.avisar(py::str());
    }

    void anotar(const py::str& texto) const { estado_.anotar_error(cortar(texto, LARGO_DE_ERROR)); }

    void anotar(const Mercado& mercado, const py::str& texto) {
        anotar(texto);
        con_error_.insert(mercado.simbolo);
    }

    /// Runs a step whose error, of whatever kind, ends the download: it is noted and passes on.
    void anotando(const std::function<void()>& paso) const {
        // `PyExc_BaseException` takes in interruptions such as `KeyboardInterrupt`, which are
        // noted before they carry on.
        const py::object error = capturar(paso, PyExc_BaseException);
        if (!error) return;
        anotar("{}: {!s}"_s.format(py::type::handle_of(error).attr("__name__"), error));
        relanzar(error);
    }

    Orden orden_;
    EstadoDeDescarga estado_;
    std::set<std::string> con_error_;  ///< the symbols that already have an error text
};

}  // namespace

void descargar(py::handle orden) {
    Descarga(leer_orden(orden)).correr();
}

}  // namespace vardelo::bolsario
