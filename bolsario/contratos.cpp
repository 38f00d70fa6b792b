/*
 * Turns what the broker knows about instruments into plain dicts for the user to pick from, and
 * turns a picked dict back into a broker contract. `buscar` does the first on a connection of its
 * own, passing the matches through `fichas_de`. `resolver_contrato` does the second on a
 * connection the caller already holds. The two meet in the dict's keys: `conId`, `tipo`, `bolsa`,
 * `simbolo` and `moneda` are written by `ficha_de` and read back when resolving.
 */
#include "bolsario/contratos.hpp"

#include "bolsario/conexion.hpp"
#include "bolsario/nucleo/tipos.hpp"
#include "comun/python/errores.hpp"
#include "comun/python/valores.hpp"

namespace vardelo::bolsario {
namespace {

constexpr py::ssize_t LARGO_DE_BUSQUEDA = 30;
constexpr py::ssize_t MAXIMO_DE_RESULTADOS = 30;

// Gives an empty text when the attribute is missing, so `ficha_de` can try the contract first and
// then the match around it.
py::object descripcion_de(py::handle objeto) {
    return o_bien(py::getattr(objeto, "description", py::none()), py::str());
}

py::dict ficha_de(py::handle hallazgo, const nucleo::Tipo& tipo) {
    const py::object contrato = hallazgo.attr("contract");
    const py::object simbolo = contrato.attr("symbol");
    const py::object moneda = contrato.attr("currency");
    // A currency pair is shown whole: symbol EUR with currency USD becomes "EURUSD". Other types
    // keep their bare symbol. The exchange falls back to the routing one when there is no primary.
    return py::dict("conId"_a = contrato.attr("conId"),
                    "simbolo"_a = tipo.codigo == "CASH" ? simbolo + moneda : simbolo, "tipo"_a = tipo.codigo,
                    "bolsa"_a = o_bien(contrato.attr("primaryExchange"), contrato.attr("exchange")),
                    "moneda"_a = moneda, "descripcion"_a = o_bien(descripcion_de(contrato), descripcion_de(hallazgo)),
                    "clase"_a = tipo.clase);
}

/// It keeps the class of its index, not that of other futures.
py::dict ficha_de_futuro_continuo(const py::dict& indice) {
    // A copy, because the index's own dict is already in the result list and must keep its `conId`
    // and type.
    py::dict ficha = indice.attr("copy")();
    // No identifier is needed here: `resolver_contrato` sends this type down a path that looks it
    // up by symbol and currency.
    ficha["conId"] = 0;
    ficha["tipo"] = nucleo::FUTURO_CONTINUO;
    ficha["descripcion"] = "{} · futuro continuo"_s.format(indice["simbolo"]);
    return ficha;
}

bool tiene_futuros(py::handle hallazgo) {
    return o_bien(hallazgo.attr("derivativeSecTypes"), py::list()).contains("FUT");
}

py::list fichas_de(const py::object& hallazgos) {
    py::list fichas;
    for (const py::handle hallazgo : py::iter(o_bien(hallazgos, py::list()))) {
        const nucleo::Tipo* tipo = nucleo::tipo_de(a_palabra(hallazgo.attr("contract").attr("secType")));
        // Types outside the `TIPOS` table are left out of the results without an error.
        if (tipo == nullptr) continue;
        const py::dict ficha = ficha_de(hallazgo, *tipo);
        fichas.append(ficha);
        // The search does not offer continuous futures itself, so one is derived from an index
        // that has futures and placed right after it: one match can yield two results.
        if (tipo->codigo == "IND" && tiene_futuros(hallazgo)) fichas.append(ficha_de_futuro_continuo(ficha));
    }
    return fichas;
}

py::object resolver_futuro_continuo(py::handle ib, py::handle item) {
    const py::object simbolo = item["simbolo"];
    const py::object moneda = o_bien(obtener(item, "moneda"), "USD"_s);
    const py::object futuro = modulo("ib_async").attr("ContFuture")("symbol"_a = simbolo, "currency"_a = moneda);
    // Asked by symbol and currency, since the dict carries no usable `conId`. The first of the
    // contracts returned is taken.
    const py::object detalles = ib.attr("reqContractDetails")(futuro);
    if (!a_bool(detalles)) {
        fallar(PyExc_ValueError, "bolsario no encuentra el futuro continuo de {}"_s.format(simbolo));
    }
    return detalles[py::int_(0)].attr("contract");
}

// The table's exchange wins over the item's: a CASH item goes to IDEALPRO whatever its `bolsa`
// says. IND and FUT have an empty entry there, so they use the item's exchange, or SMART if it has
// none.
py::object bolsa_de(py::handle item, const nucleo::Tipo* tipo) {
    if (tipo != nullptr && !tipo->bolsa.empty()) return str_de(tipo->bolsa);
    return o_bien(obtener(item, "bolsa"), "SMART"_s);
}

/// The library answers `[None]`, not an empty list, for a contract that is unknown or ambiguous.
bool trae_contrato(const py::object& respuesta) {
    return a_bool(respuesta) && !respuesta[py::int_(0)].is_none();
}

}  // namespace

py::dict buscar(py::handle texto, py::handle puerto) {
    return consultar(puerto, [&](const Conexion& conexion) {
        const py::list fichas = fichas_de(conexion.ib.attr("reqMatchingSymbols")(cortar(texto, LARGO_DE_BUSQUEDA)));
        // The cut comes after the continuous futures are added, so they count towards the 30.
        return py::dict("ok"_a = true, "puerto"_a = conexion.puerto,
                        "resultados"_a = cortar(fichas, MAXIMO_DE_RESULTADOS));
    });
}

py::object resolver_contrato(py::handle ib, py::handle item) {
    const std::string tipo = a_palabra(item["tipo"]);
    if (tipo == nucleo::FUTURO_CONTINUO) return resolver_futuro_continuo(ib, item);
    const py::object bolsa = bolsa_de(item, nucleo::tipo_de(tipo));
    py::object contrato =
        modulo("ib_async").attr("Contract")("conId"_a = a_entero(item["conId"]), "exchange"_a = bolsa);
    // The call also fills in `contrato` in place, which is why that object is returned below and
    // the answer serves merely as a check.
    if (!trae_contrato(ib.attr("qualifyContracts")(contrato))) {
        fallar(PyExc_ValueError, "bolsario no reconoce el contrato de {}"_s.format(item["simbolo"]));
    }
    return contrato;
}

}  // namespace vardelo::bolsario
