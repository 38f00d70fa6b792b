/*
 * Generates the MQL5 text of a strategy's filters from a constant table. `codigo_de_filtro` picks
 * the row and the direction and fills the slots with the caller's values. The resulting `Filtro`
 * then goes to `en_velas_propias`, which tests it in place, or to `en_velas_superiores`, which
 * wraps it in a function of its own and calls that. `racha` and `alguno_de` build conditions whose
 * length depends on the input, for the caller to put into slots.
 */
#include "forjasesor/nucleo/filtros.hpp"

#include <map>
#include <stdexcept>
#include <vector>

#include "comun/nucleo/numeros.hpp"
#include "comun/nucleo/tablas.hpp"

namespace vardelo::forjasesor::nucleo {
namespace {

/// A filter type: what it declares, and its condition when `sobre` is true and when it is false.
/// The slot `a_favor` is the first of those conditions; the caller fills the others.
struct Tipo {
    // The texts assume that the surrounding MQL5 code has an `i` for the candle being tested.
    // Their slots must be ones that `leer_filtro` can answer.
    std::string_view clave, declaraciones, a_favor, en_contra;
};

// A negation holds whenever the first condition fails. Rows with a second condition of their own
// can leave a gap: in `supertrend_dir`, a `d[i]` of 0 satisfies neither direction.
constexpr std::string_view NEGADA = "!({{a_favor}})";
// Has two uses: as `en_contra` it marks a type that ignores `sobre` at this point, and in
// `codigo_de_filtro` it is the slot to be replaced.
constexpr std::string_view LA_MISMA = "{{a_favor}}";

// Guards such as `i >= 5` must stand before the access to `e[i-5]`, since `&&` stops there and no
// negative index is read. In `hora`, the floor matters below the start: 569 gives -1, where a bare
// cast to `int` would give 0, the same as 570.
constexpr auto TIPOS = std::to_array<Tipo>({
    {"tendencia", "double e[]; EMA(C, {{n}}, e);", "Mayor(C[i], e[i])", NEGADA},
    {"media_sube", "double e[]; EMA(C, {{n}}, e);", "i >= 5 && Mayor(e[i], e[i-5])", NEGADA},
    {"medias_alineadas", "double a[], b[], d[]; EMA(C, 20, a); EMA(C, 50, b); EMA(C, 200, d);",
     "Mayor(a[i], b[i]) && Mayor(b[i], d[i])", "Menor(a[i], b[i]) && Menor(b[i], d[i])"},
    {"di_dir", "double pd[], md[]; DMI(14, pd, md);", "Mayor(pd[i], md[i])", NEGADA},
    {"macd_signo", "double a[], b[], m[], s[]; EMA(C, 12, a); EMA(C, 26, b); Restar(a, b, m); EMA(m, 9, s);",
     "ok(m[i]) && ok(s[i]) && m[i] - s[i] > 0", NEGADA},
    {"supertrend_dir", "double d[]; SUPERTREND(10, 3.0, d);", "d[i] > 0", "d[i] < 0"},
    {"nube",
     "double te[], ki[], sa[], sb[]; ICHIMOKU(te, ki, sa, sb); "
     "double alto = ok(sa[i]) ? (ok(sb[i]) ? MathMax(sa[i], sb[i]) : sa[i]) : sb[i], "
     "bajo = ok(sa[i]) ? (ok(sb[i]) ? MathMin(sa[i], sb[i]) : sa[i]) : sb[i];",
     "Mayor(C[i], alto)", "Menor(C[i], bajo)"},
    {"pendiente_f", "double x[]; PENDIENTE(C, {{n}}, x);", "Mayor(x[i], 0)", NEGADA},
    {"roc", "double x[]; ROC(C, {{n}}, x);", "Mayor(x[i], 0)", NEGADA},
    {"rsi_zona", "double x[]; RSI(C, {{n}}, x);", "Mayor(x[i], {{lim}})", "Menor(x[i], {{lim}})"},
    {"estoc_zona", "double fk[], x[]; STOCHK(H, L, C, {{n}}, fk); SMA(fk, 3, x);", "Mayor(x[i], {{lim}})",
     "Menor(x[i], {{lim}})"},
    {"cci_zona", "double x[]; CCI({{n}}, x);", "Mayor(x[i], {{lim}})", "Menor(x[i], {{lim}})"},
    {"adx", "double x[]; ADX(14, x);", "Mayor(x[i], {{lim}})", "Menor(x[i], {{lim}})"},
    {"mfi_zona", "double x[]; MFI(14, x);", "Mayor(x[i], {{lim}})", "Menor(x[i], {{lim}})"},
    {"volatilidad",
     "double at[], x[]; ATR(14, at); Dim(x); "
     "for(int j = 0; j < N; j++) if(ok(at[j])) x[j] = at[j] / C[j]; double med = Mediana(x, i, 100);",
     "Mayor(x[i], med)", NEGADA},
    {"atr_sube", "double at[]; ATR(14, at);", "i >= 10 && Mayor(at[i], at[i-10])", NEGADA},
    {"bb_ancho",
     "double u[], m[], d[], w[]; BBANDS(C, 20, 2.0, u, m, d); Dim(w); "
     "for(int j = 0; j < N; j++) if(ok(u[j]) && m[j] != 0) w[j] = (u[j] - d[j]) / m[j]; "
     "double med = Mediana(w, i, 100);",
     "Mayor(w[i], med)", NEGADA},
    {"vela_grande", "double at[]; ATR(14, at);", "Mayor(H[i] - L[i], at[i])", NEGADA},
    {"zona_fib", "double hi = MaxV(H, i, {{n}}), lo = MinV(L, i, {{n}}), rg = hi - lo;",
     "C[i] <= hi - 0.382 * rg && C[i] >= hi - 0.618 * rg", LA_MISMA},
    {"cerca_maximo", "", "C[i] >= MaxV(H, i, {{n}}) * (1 - {{pct}} / 100.0)",
     "C[i] <= MinV(L, i, {{n}}) * (1 + {{pct}} / 100.0)"},
    {"vela_previa", "", "i >= 1 && C[i-1] > O[i-1]", NEGADA},
    {"racha", "", "{{racha}}", LA_MISMA},
    {"volumen_alto", "double mv[]; SMA(V, 20, mv);", "Mayor(V[i], {{k}} * mv[i])", "Menor(V[i], mv[i])"},
    {"obv_tendencia", "double ob[], e[]; OBV(ob); EMA(ob, 20, e);", "Mayor(ob[i], e[i])", NEGADA},
    {"sobre_pivote",
     "double dh[], dl[], dc[]; DIARIO(dh, dl, dc); "
     "double pv = (ok(dh[i]) && ok(dl[i]) && ok(dc[i])) ? (dh[i] + dl[i] + dc[i]) / 3 : NV;",
     "Mayor(C[i], pv)", "Menor(C[i], pv)"},
    {"sobre_vwap", "double w[]; VWAP(w);", "Mayor(C[i], w[i])", "Menor(C[i], w[i])"},
    {"dia", "", "{{dias}}", LA_MISMA},
    {"mes", "", "{{meses}}", LA_MISMA},
    {"hora", "int hs = (int)MathFloor((NYMIN[i] - 570) / 60.0);", "hs >= {{desde}} && hs < {{hasta}}", LA_MISMA},
});

// The local `i` has the name that the filter texts use, so they work unchanged on the higher
// candles. The result waits in `r` so that `RestaurarBase` runs before the return, also when
// `PrepararSup` gives a negative index and the filter counts as failed.
constexpr std::string_view FUNCION_SUPERIOR =
    R"(bool FiltroSup{{numero}}(int ib)                   // {{tipo}} en velas de {{velas}} (solo velas superiores ya cerradas)
  {
   int i = PrepararSup({{segundos}}, ib); bool r = false;
   if(i >= 0) { {{declaraciones}} r = ({{condicion}}); }
   RestaurarBase(); return r;
  })";

/// No market has had such a streak, and the text grows with the count.
constexpr std::int64_t RACHA_MAXIMA = 100'000;

}  // namespace

std::optional<Filtro> codigo_de_filtro(std::string_view tipo, bool sobre, const Huecos& huecos) {
    const Tipo* fila = buscar_fila(TIPOS, tipo);
    if (fila == nullptr) return std::nullopt;
    // `a_favor` is put in before the other slots are filled, so the caller is not asked for it,
    // and slots inside it are still answered. For `media_sube` with `sobre` false this gives "!(i
    // >= 5 && Mayor(e[i], e[i-5]))".
    const std::string condicion = sustituir(sobre ? LA_MISMA : fila->en_contra, LA_MISMA, fila->a_favor);
    // `tipo` comes from the table's constant text and not from the argument, which in
    // `leer_filtro` is a temporary.
    return Filtro{fila->clave, rellenar(fila->declaraciones, huecos), rellenar(condicion, huecos)};
}

std::string racha(std::string_view velas, bool alcistas) {
    const auto cuantas = leer_entero(velas);
    // Text that does not read as an integer is refused along with counts out of range, so the
    // vector below has at least one entry and a bounded size.
    if (!cuantas || *cuantas < 1 || *cuantas > RACHA_MAXIMA) {
        throw std::invalid_argument("una racha tiene de 1 a " + con_miles(RACHA_MAXIMA) + " velas, no " +
                                    std::string(velas));
    }
    const std::string_view vela =
        alcistas ? "(i >= {{j}} && C[i-{{j}}] > O[i-{{j}}])" : "(i >= {{j}} && C[i-{{j}}] < O[i-{{j}}])";
    std::vector<std::string> condiciones(static_cast<std::size_t>(*cuantas));
    // One test per candle, counted back from the current one. Two rising candles give "(i >= 0 &&
    // C[i-0] > O[i-0]) && (i >= 1 && C[i-1] > O[i-1])", so a streak that would reach before the
    // first candle is false.
    for (std::size_t j = 0; j < condiciones.size(); ++j) condiciones[j] = sustituir(vela, "{{j}}", std::to_string(j));
    return unir(condiciones, " && ");
}

std::string alguno_de(std::string_view serie, std::span<const std::string> numeros) {
    // An empty list matches nothing, so the filter rejects all candles instead of letting them
    // through.
    if (numeros.empty()) return "false";
    const std::string igual_a = std::string(serie) + "[i] == ";
    // The numbers 1 and 3 with NYDOW give "NYDOW[i] == 1 || NYDOW[i] == 3". There are no
    // parentheses around it, so whoever inserts the text must add them, as both placing functions
    // do.
    return igual_a + unir(numeros, " || " + igual_a);
}

FiltroColocado en_velas_propias(const Filtro& filtro) {
    const std::string prueba = "if(!(" + filtro.condicion + ")) return false;";
    // The braces give the declarations a scope of their own; without them, two filters that both
    // declare `e[]` would clash in the same function. The function part stays empty.
    return {filtro.declaraciones.empty() ? "   " + prueba : "   { " + filtro.declaraciones + " " + prueba + " }", {}};
}

FiltroColocado en_velas_superiores(const Filtro& filtro, const VelasSuperiores& velas, const std::string& numero) {
    const std::map<std::string_view, std::string> valores{
        {"numero", numero},
        {"tipo", std::string(filtro.tipo)},
        {"velas", std::string(velas.clave)},
        {"segundos", std::to_string(velas.segundos)},
        {"declaraciones", filtro.declaraciones},
        {"condicion", filtro.condicion},
    };
    // The call and the function carry the same number: 2 gives a line that calls `FiltroSup2(i)`
    // and the definition of `FiltroSup2`. The number must therefore be unique within a file.
    return {"   if(!FiltroSup" + numero + "(i)) return false;",
            rellenar(FUNCION_SUPERIOR, [&](std::string_view hueco) { return valores.at(hueco); })};
}

}  // namespace vardelo::forjasesor::nucleo
