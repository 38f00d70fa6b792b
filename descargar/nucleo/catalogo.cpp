/*
 * Holds the fixed tables of sources and market classes, and turns download ids into text and back.
 * The class table refers to entries of the source table, so both are function-local statics, built
 * on first use and kept for the rest of the run. Reading an id checks each part against these
 * tables or the symbol rules before returning it.
 */
#include "descargar/nucleo/catalogo.hpp"

#include <algorithm>

#include "comun/nucleo/tablas.hpp"

namespace vardelo::descargar::nucleo {
namespace {

constexpr std::size_t LARGO_DE_SIMBOLO = 24;
constexpr std::string_view LETRAS_DE_SIMBOLO = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.^=_-";

using Simbolos = std::initializer_list<std::string_view>;

/// Markets that go by their symbols.
std::vector<Mercado> valores(Simbolos simbolos) {
    std::vector<Mercado> mercados;
    for (const std::string_view simbolo : simbolos) mercados.push_back({simbolo, std::string(simbolo)});
    return mercados;
}

/// Pairs, named with a slash before the last letters: "EUR/USD", "BTC/USDT".
std::vector<Mercado> pares(std::size_t letras_de_moneda, Simbolos simbolos) {
    std::vector<Mercado> mercados = valores(simbolos);
    // Counts from the end, so the first part may have any length: "EURUSD" with 3 gets its slash
    // at 6 - 3 = 3, "BTCUSDT" with 4 at 7 - 4 = 3. A symbol shorter than `letras_de_moneda` would
    // make the subtraction wrap.
    for (Mercado& par : mercados) par.nombre.insert(par.nombre.size() - letras_de_moneda, 1, '/');
    return mercados;
}

const Fuente* fuente_llamada(std::string_view nombre) {
    // The result points into the static table, so it stays valid after the call; it is null for an
    // unknown name.
    return buscar_fila(fuentes(), nombre, &Fuente::nombre);
}

/// Takes the text up to the next colon off `resto`, with the colon.
std::string tomar_parte(std::string_view& resto) {
    // Without a colon, `find` gives `npos` and the part is all of `resto`.
    const std::string_view parte = resto.substr(0, resto.find(':'));
    // The extra 1 is the colon. The minimum covers text that has none, where removing one more
    // character than there is would be undefined.
    resto.remove_prefix(std::min(parte.size() + 1, resto.size()));
    return std::string(parte);
}

}  // namespace

const std::vector<Fuente>& fuentes() {
    // Other objects keep references to these entries, so the table must not change once built.
    static const std::vector<Fuente> tabla{
        {"duka", {"1h", "1m"}},
        {"binance", {"1h", "5m"}},
        {"yahoo", {"1d", "1h", "5m"}},
    };
    return tabla;
}

const std::vector<Clase>& clases() {
    // Each `fuente_llamada` is dereferenced unchecked, so a class added here must name a source
    // that `fuentes()` lists.
    static const std::vector<Clase> tabla{
        {"forex", *fuente_llamada("duka"),
         pares(3,
               {"EURUSD", "GBPUSD", "USDJPY", "AUDUSD", "USDCAD", "USDCHF", "NZDUSD", "EURJPY", "GBPJPY", "EURGBP"})},
        {"indice",
         *fuente_llamada("duka"),
         {{"USA500IDXUSD", "S&P 500"},
          {"USATECHIDXUSD", "Nasdaq 100"},
          {"USA30IDXUSD", "Dow Jones"},
          {"DEUIDXEUR", "DAX"},
          {"GBRIDXGBP", "FTSE 100"},
          {"JPNIDXJPY", "Nikkei 225"}}},
        {"materia",
         *fuente_llamada("duka"),
         {{"XAUUSD", "Oro"},
          {"XAGUSD", "Plata"},
          {"BRENTCMDUSD", "Petróleo Brent"},
          {"LIGHTCMDUSD", "Petróleo WTI"},
          {"GASCMDUSD", "Gas natural"},
          {"COPPERCMDUSD", "Cobre"}}},
        {"cripto", *fuente_llamada("binance"),
         pares(4, {"BTCUSDT", "ETHUSDT", "BNBUSDT", "SOLUSDT", "XRPUSDT", "ADAUSDT"})},
        {"etf", *fuente_llamada("yahoo"),
         valores({"SPY", "QQQ", "IWM", "DIA", "GLD", "SLV", "TLT", "IEF", "HYG", "XLE", "XLF",
                  "XLK", "XLV", "XLI", "XLY", "XLP", "XLU", "EEM", "EFA", "VNQ", "USO", "SMH"})},
        {"accion", *fuente_llamada("yahoo"),
         valores({"AAPL", "AMD",  "AMZN", "AVGO", "BAC",  "COIN", "CRM",  "DIS",  "GOOGL", "INTC",
                  "JPM",  "META", "MSFT", "MU",   "NFLX", "NVDA", "PLTR", "SHOP", "TSLA",  "UBER",
                  "XOM",  "KO",   "PG",   "JNJ",  "WMT",  "HD",   "CAT",  "UNH",  "V",     "MA",
                  "COST", "PEP",  "ORCL", "ADBE", "CSCO", "NKE",  "GS"})},
    };
    return tabla;
}

// The length and letters must agree with `PATRON_DE_SIMBOLO`, or the interface and this check
// would accept different symbols.
bool es_simbolo(std::string_view texto) {
    return !texto.empty() && texto.size() <= LARGO_DE_SIMBOLO &&
           texto.find_first_not_of(LETRAS_DE_SIMBOLO) == std::string_view::npos;
}

std::string id_de(std::string_view fuente, std::string_view clase, std::string_view simbolo, std::string_view velas) {
    return std::string(fuente).append(":").append(clase).append(":").append(simbolo).append(":").append(velas);
}

std::optional<Id> leer_id(std::string_view texto) {
    Id id;
    // Each call shortens `texto`: "duka:materia:XAUUSD:1h" yields "duka", "materia" and "XAUUSD",
    // and leaves "1h". A fifth part would stay in `velas` as "1h:x", which no source delivers, so
    // it is refused below.
    for (std::string* parte : {&id.fuente, &id.clase, &id.simbolo}) *parte = tomar_parte(texto);
    id.velas = texto;
    const Fuente* fuente = fuente_llamada(id.fuente);
    if (fuente == nullptr || std::ranges::count(fuente->velas, id.velas) == 0) return std::nullopt;
    if (std::ranges::count(clases(), id.clase, &Clase::nombre) == 0) return std::nullopt;
    // Dots are legal in a symbol, so the ".." that could climb out of a folder needs its own test.
    if (!es_simbolo(id.simbolo) || id.simbolo.find("..") != std::string::npos) return std::nullopt;
    return id;
}

std::set<std::string> bases_en(const Ruta& carpeta) {
    std::set<std::string> bases;
    for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
        // Only the last extension goes, so "A.B.csv" gives "A.B". The comparison is
        // case-sensitive, which leaves out ".CSV".
        if (entrada.path().extension() == ".csv") bases.insert(texto_de(entrada.path().stem()));
    }
    return bases;
}

}  // namespace vardelo::descargar::nucleo
