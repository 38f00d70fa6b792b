/*
 * Fetches a contract's history backwards in pieces and converts the broker's bars to `Vela`
 * values. `paginar` drives the loop: `pedir_trozo` brings a piece, `vela_de` converts its bars,
 * and `nucleo::Paginado` gathers them and decides whether and where to ask next. Since the library
 * does not raise an exception for a refusal, a listener collects the error messages sent during a
 * request and `negativa_entre` looks for the one that explains an empty answer. That reason
 * travels as `corte` up to the returned `Historia`.
 */
#include "bolsario/historia.hpp"

#include "bolsario/nucleo/negativas.hpp"
#include "bolsario/nucleo/paginado.hpp"
#include "bolsario/nucleo/tipos.hpp"
#include "comun/nucleo/fechas.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/interprete.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::bolsario {
namespace {

constexpr int SEGUNDOS_POR_TROZO = 120;
// Makes intraday bars carry dates with a time zone, which `instante_de` insists on.
constexpr int FECHAS_CON_ZONA = 2;

/// What all the requests of one history share.
struct Pedido {
    // The handles here are borrowed: the caller of `paginar` keeps the client and the contract
    // alive.
    py::handle ib;
    py::handle contrato;
    nucleo::Trozos trozos;
    std::string_view precio;
};

struct Trozo {
    py::object barras = py::list();
    py::object corte;  ///< why there are no bars, unless it is that the broker has none
};

py::object respuesta_a(py::handle ib, py::handle contrato, py::handle fin, py::handle trozo, py::handle barra,
                       py::handle precio) {
    return ib.attr("reqHistoricalData")(contrato, "endDateTime"_a = fin, "durationStr"_a = trozo,
                                        "barSizeSetting"_a = barra, "whatToShow"_a = precio, "useRTH"_a = false,
                                        "formatDate"_a = FECHAS_CON_ZONA, "timeout"_a = SEGUNDOS_POR_TROZO);
}

/// The library answers a refusal with no bars, as it does the end of the data: only `errorEvent` tells.
py::list mensajes_durante(py::handle ib, const std::function<void()>& peticion) {
    py::list mensajes;
    py::object evento = py::getattr(ib, "errorEvent", py::none());
    if (evento.is_none()) {
        peticion();
    } else {
        // Copying a `py::list` copies the reference, so the listener fills the very list that is
        // returned. Each entry is the tuple of the event's arguments.
        const py::cpp_function oyente([mensajes](const py::args& mensaje) mutable { mensajes.append(mensaje); });
        evento += oyente;
        // The listener is removed even if the request throws. Left in place, it would go on
        // collecting the messages of later requests.
        con_cierre(peticion, [&] { evento -= oyente; });
    }
    return mensajes;
}

/// The broker's words if it refused the request, or else a null object. A message may also be the
/// late answer to an earlier request, one that timed out.
py::object negativa_entre(const py::list& mensajes, py::handle respuesta) {
    for (const py::handle mensaje : mensajes) {
        const auto [numero, codigo, texto] = desempacar<3>(cortar(mensaje, 3));
        // An answer without a `reqId`, such as the plain empty list left by a failed call, makes
        // the default compare `numero` with itself, so no message is ruled out by its number.
        if (!numero.equal(py::getattr(respuesta, "reqId", numero))) continue;
        if (nucleo::es_negativa(a_entero(numero), a_entero(codigo), a_texto(texto))) {
            return "error {}: {}"_s.format(codigo, texto);
        }
    }
    return {};
}

Trozo pedir_trozo(const Pedido& pedido, std::string_view fin) {
    Trozo trozo;
    // A shorter duration is tried just when the call throws: if "1 Y" fails, "6 M" is next, then
    // "1 M". An answer that arrives ends the loop, even without bars.
    for (const std::string_view duracion : pedido.trozos.duraciones) {
        py::object error;
        const py::list mensajes = mensajes_durante(pedido.ib, [&] {
            error = capturar([&] {
                trozo.barras = respuesta_a(pedido.ib, pedido.contrato, str_de(fin), str_de(duracion),
                                           str_de(pedido.trozos.barra), str_de(pedido.precio));
            });
        });
        // Set anew on each attempt, so a shorter piece that succeeds wipes out the reason the
        // longer one failed.
        trozo.corte = negativa_entre(mensajes, trozo.barras);
        if (!error) break;
        // The broker's own words take precedence; the exception stands in when there are none.
        if (!trozo.corte) trozo.corte = py::repr(error);
    }
    return trozo;
}

/// A daily candle starts at midnight UTC of its date, wherever its exchange is.
std::int64_t inicio_del_dia(py::handle fecha) {
    // Reads calendar fields instead of a timestamp, so no time zone can shift the day: 2024-01-02
    // gives day 19724, times 86400 is 1704153600.
    const auto campo = [&](const char* nombre) { return fecha.attr(nombre).cast<int>(); };
    return dia_de(Fecha{campo("year"), campo("month"), campo("day")}) * SEGUNDOS_POR_DIA;
}

std::int64_t instante_de(py::handle fecha) {
    // Without a zone, `timestamp` would take the hour for this computer's.
    if (py::getattr(fecha, "tzinfo", py::none()).is_none()) {
        fallar(PyExc_TypeError, "se esperaba una hora con zona horaria, no {!r}"_s.format(fecha));
    }
    return a_entero(fecha.attr("timestamp")());
}

nucleo::Vela vela_de(py::handle barra, bool diaria) {
    const py::object fecha = barra.attr("date");
    // The values follow the field order of `Vela`: start, open, high, low, close, volume. A volume
    // of -1 passes through here and is put right by `Paginado::anadir`.
    return {diaria ? inicio_del_dia(fecha) : instante_de(fecha),
            a_real(barra.attr("open")),
            a_real(barra.attr("high")),
            a_real(barra.attr("low")),
            a_real(barra.attr("close")),
            a_real(o_bien(barra.attr("volume"), py::int_(0)))};
}

}  // namespace

py::object pedir(py::handle ib, py::handle contrato, py::handle fin, py::handle trozo, py::handle barra,
                 py::handle precio) {
    return o_bien(respuesta_a(ib, contrato, fin, trozo, barra, precio), py::list());
}

Historia paginar(py::handle ib, py::handle contrato, std::string_view tipo, std::string_view velas, double anos,
                 const std::function<void(const py::str&)>& aviso) {
    const Pedido pedido{ib, contrato, velas == "1h" ? nucleo::TROZOS_HORARIOS : nucleo::TROZOS_DIARIOS,
                        nucleo::precio_de(tipo)};
    nucleo::Paginado paginado(tipo, ahora(), anos);
    while (true) {
        const Trozo trozo = pedir_trozo(pedido, paginado.fin());
        // An empty piece ends the paging either way. A null `corte` means the broker had nothing
        // older; a text means candles may be lacking. What was gathered before is returned in both
        // cases.
        if (!a_bool(trozo.barras)) return {paginado.velas(), trozo.corte};
        for (const py::handle barra : py::iter(trozo.barras)) paginado.anadir(vela_de(barra, velas == "1d"));
        aviso(str_de(paginado.progreso()));
        // `avanzar` must come after the piece's bars are added, as it compares counts and takes
        // the next end from them. The pause below is skipped after the last piece.
        if (!paginado.avanzar()) return {paginado.velas(), py::object()};
        dormir(nucleo::SEGUNDOS_ENTRE_TROZOS);
    }
}

py::list historia(py::handle ib, py::handle contrato, py::handle tipo, py::handle velas, py::handle anos,
                  py::handle aviso) {
    // The lambda adapts the Python callable to the `std::function` that `paginar` expects. The
    // reason for a cut is not passed on.
    const Historia traida = paginar(ib, contrato, a_palabra(tipo), a_palabra(velas), a_real(anos),
                                    [&](const py::str& progreso) { aviso(progreso); });
    py::list filas;
    for (const nucleo::Vela& v : traida.velas) {
        filas.append(py::list(py::make_tuple(v.inicio, v.apertura, v.maximo, v.minimo, v.cierre, v.volumen)));
    }
    return filas;
}

}  // namespace vardelo::bolsario
