/*
 * Builds the body of an MQL5 signal function by filling a text chosen by family name.
 * cuerpo_de_senal looks the name up among the families, then among the candle patterns, and puts a
 * shared first line before the result. con_parametros supplies the slots, so a parameter is read
 * only where a text asks for it. Two slots lead further: impulso brings in another text with slots
 * of its own, and patron picks a candle pattern by index.
 */
#include "forjasesor/nucleo/senales.hpp"

#include <stdexcept>

#include "comun/nucleo/tablas.hpp"
#include "forjasesor/nucleo/molde.hpp"

namespace vardelo::forjasesor::nucleo {
namespace {

// It ends without a newline, so whatever follows must begin with one; fib_rebote and fib_ruptura
// get theirs from IMPULSO, and patron from texto_de_vela.
constexpr std::string_view PRIMERA_LINEA = "   bool A = (lado > 0);";

/// A family's text follows the first line, where `A` is true for the buying side. Its slots:
///   enteroN, realN   the parameter at position N as an integer or a double
///   opuesto1         parameter 1 as a double, behind a minus sign
///   fibonacci        the ratio that parameter 1 picks
///   impulso          IMPULSO
///   patron           the text of the candle family that parameter 0 picks
struct Familia {
    std::string_view clave, texto;
};

// The two sides mostly mirror each other. With 30.0 as parameter 1, rsi gives SubeSobre the level
// 30.0 for buying and BajaBajo 100 - 30.0 = 70 for selling; williams, with 20.0, uses -100 + 20 =
// -80 and -20. Some parameters are scaled inside the text: 25.0 reaches supertrend as 2.5. Many
// texts compare candle i with i-1 so that a signal comes only where the state changes, and several
// return false first when i is too small for the earlier candles they read.
constexpr auto FAMILIAS = std::to_array<Familia>({
    {"keltner", R"(
   double e[], a[]; EMA(C, {{entero0}}, e); ATR(14, a); double k = {{real1}};
   if(i < 1 || !ok(e[i]) || !ok(a[i]) || !ok(e[i-1]) || !ok(a[i-1])) return false;
   return A ? (C[i] > e[i] + k*a[i] && C[i-1] <= e[i-1] + k*a[i-1]) : (C[i] < e[i] - k*a[i] && C[i-1] >= e[i-1] - k*a[i-1]);)"},
    {"kama", R"(
   double m[]; KAMA(C, {{entero0}}, m);
   return A ? Cruza(C, m, i) : Cruza(m, C, i);)"},
    {"precio_media", R"(
   double m[]; SMA(C, {{entero0}}, m);
   return A ? Cruza(C, m, i) : Cruza(m, C, i);)"},
    {"di", R"(
   double pd[], md[]; DMI({{entero0}}, pd, md);
   return A ? Cruza(pd, md, i) : Cruza(md, pd, i);)"},
    {"stochrsi", R"(
   double r[], k[]; RSI(C, {{entero0}}, r); STOCHK(r, r, r, 5, k);
   return A ? SubeSobre(k, {{real1}}, i) : BajaBajo(k, 100 - {{real1}}, i);)"},
    {"estocastico", R"(
   double fk[], k[]; STOCHK(H, L, C, {{entero0}}, fk); SMA(fk, 3, k);
   return A ? SubeSobre(k, {{real1}}, i) : BajaBajo(k, 100 - {{real1}}, i);)"},
    {"ruptura_volumen", R"(
   double mv[]; SMA(V, 20, mv); if(!Mayor(V[i], ({{real1}} / 10.0) * mv[i])) return false;
   return A ? Mayor(C[i], MaxPrevio(H, i, {{entero0}})) : Menor(C[i], MinPrevio(L, i, {{entero0}}));)"},
    {"vela_volumen", R"(
   double mv[]; SMA(V, 20, mv); if(!Mayor(V[i], ({{real0}} / 10.0) * mv[i])) return false;
   return A ? C[i] > O[i] : C[i] < O[i];)"},
    {"hull", R"(
   int n = {{entero0}}; double w1[], w2[], w12[], d2[], hm[]; WMA(C, MathMax(2, n / 2), w1); WMA(C, n, w2); PorK(w1, 2.0, w12); Restar(w12, w2, d2); WMA(d2, MathMax(2, (int)MathSqrt(n)), hm);
   if(i < 2 || !ok(hm[i]) || !ok(hm[i-1]) || !ok(hm[i-2])) return false;
   double d = hm[i] - hm[i-1], da = hm[i-1] - hm[i-2];
   return A ? (d > 0 && da <= 0) : (d < 0 && da >= 0);)"},
    {"macd", R"(
   double a[], b[], m[], s[]; EMA(C, {{entero0}}, a); EMA(C, {{entero1}}, b); Restar(a, b, m); EMA(m, 9, s);
   return A ? Cruza(m, s, i) : Cruza(s, m, i);)"},
    {"williams", R"(
   double w[]; WILLR({{entero0}}, w); double lo = -100 + {{real1}}, hi = {{opuesto1}};
   return A ? SubeSobre(w, lo, i) : BajaBajo(w, hi, i);)"},
    {"sar", R"(
   double x[]; SAR({{real0}} / 100.0, {{real1}} / 100.0, x);
   return A ? Cruza(C, x, i) : Cruza(x, C, i);)"},
    {"obv", R"(
   double ob[], e[]; OBV(ob); EMA(ob, {{entero0}}, e);
   return A ? Cruza(ob, e, i) : Cruza(e, ob, i);)"},
    {"cci", R"(
   double x[]; CCI({{entero0}}, x);
   return A ? SubeSobre(x, {{opuesto1}}, i) : BajaBajo(x, {{real1}}, i);)"},
    {"cmo", R"(
   double r[], x[]; RSI(C, {{entero0}}, r); Dim(x); for(int j = 0; j < N; j++) if(ok(r[j])) x[j] = 2 * r[j] - 100;
   return A ? SubeSobre(x, {{opuesto1}}, i) : BajaBajo(x, {{real1}}, i);)"},
    {"rsi", R"(
   double r[]; RSI(C, {{entero0}}, r);
   return A ? SubeSobre(r, {{real1}}, i) : BajaBajo(r, 100 - {{real1}}, i);)"},
    {"mfi", R"(
   double x[]; MFI({{entero0}}, x);
   return A ? SubeSobre(x, {{real1}}, i) : BajaBajo(x, 100 - {{real1}}, i);)"},
    {"ultosc", R"(
   double u[]; ULTOSC(u);
   return A ? SubeSobre(u, {{real0}}, i) : BajaBajo(u, 100 - {{real0}}, i);)"},
    {"momento", R"(
   double m[]; ROC(C, {{entero0}}, m); if(i < 1) return false;
   bool x = Mayor(m[i], 0), xa = Mayor(m[i-1], 0);
   return A ? (x && !xa) : (!x && xa);)"},
    {"ema", R"(
   double e[], g[]; EMA(C, {{entero0}}, e); EMA(C, {{entero1}}, g); if(i < 1) return false;
   bool x = Mayor(e[i], g[i]), xa = Mayor(e[i-1], g[i-1]);
   return A ? (x && !xa) : (!x && xa);)"},
    {"supertrend", R"(
   double d[]; SUPERTREND({{entero0}}, {{real1}} / 10.0, d); if(i < 1) return false;
   return A ? (d[i] > 0 && d[i-1] <= 0) : (d[i] < 0 && d[i-1] >= 0);)"},
    {"medias_triple", R"(
   double a[], b[], d[]; EMA(C, {{entero0}}, a); EMA(C, {{entero1}}, b); EMA(C, {{entero2}}, d); if(i < 1) return false;
   bool al = A ? (Mayor(a[i], b[i]) && Mayor(b[i], d[i])) : (Menor(a[i], b[i]) && Menor(b[i], d[i]));
   bool ala = A ? (Mayor(a[i-1], b[i-1]) && Mayor(b[i-1], d[i-1])) : (Menor(a[i-1], b[i-1]) && Menor(b[i-1], d[i-1]));
   return al && !ala;)"},
    {"donchian", R"(
   return A ? Mayor(C[i], MaxPrevio(H, i, {{entero0}})) : Menor(C[i], MinPrevio(L, i, {{entero0}}));)"},
    {"aroon", R"(
   double ab[], ar[]; AROON({{entero0}}, ab, ar);
   return A ? Cruza(ar, ab, i) : Cruza(ab, ar, i);)"},
    {"hueco", R"(
   if(i < 1) return false; return A ? O[i] > H[i-1] : O[i] < L[i-1];)"},
    {"boll", R"(
   double u[], m[], d[]; BBANDS(C, {{entero0}}, {{real1}}, u, m, d); if(i < 1 || !ok(u[i]) || !ok(d[i]) || !ok(u[i-1]) || !ok(d[i-1])) return false;
   return A ? (C[i-1] < d[i-1] && C[i] >= d[i]) : (C[i-1] > u[i-1] && C[i] <= u[i]);)"},
    {"interior", R"(
   int n = {{entero0}}; if(i < n + 3) return false;
   double ma = MaxV(H, i - 3, n), mi = MinV(L, i - 3, n);                // máximo y mínimo de n velas, dos velas antes de la vela i-1
   bool dentro = H[i-1] < ma && L[i-1] > mi;
   return dentro && (A ? C[i] > H[i-1] : C[i] < L[i-1]);)"},
    {"trix", R"(
   double e1[], e2[], e3[], t[]; int n = {{entero0}}; EMA(C, n, e1); EMA(e1, n, e2); EMA(e2, n, e3); Dim(t);
   for(int j = 1; j < N; j++) if(ok(e3[j]) && ok(e3[j-1]) && e3[j-1] != 0) t[j] = (e3[j] - e3[j-1]) / e3[j-1] * 100;
   return CruzaNivel(t, 0, i, A);)"},
    {"pendiente", R"(
   double t[]; PENDIENTE(C, {{entero0}}, t);
   return CruzaNivel(t, 0, i, A);)"},
    {"chaikin", R"(
   double x[]; ADOSC(x);
   return CruzaNivel(x, 0, i, A);)"},
    {"adx_sube", R"(
   double x[], pd[], md[]; ADX(14, x); DMI(14, pd, md);
   bool sube = i >= 1 && ok(x[i]) && ok(x[i-1]) && x[i] > {{real0}} && x[i-1] <= {{real0}};
   return sube && (A ? Mayor(pd[i], md[i]) : Mayor(md[i], pd[i]));)"},
    {"dia_anterior", R"(
   double dh[], dl[], dc[]; DIARIO(dh, dl, dc);
   return A ? Cruza(C, dh, i) : Cruza(dl, C, i);)"},
    {"pivote", R"(
   double dh[], dl[], dc[], nv[]; DIARIO(dh, dl, dc); Dim(nv);
   for(int j = 0; j < N; j++) if(ok(dh[j]) && ok(dl[j]) && ok(dc[j])) { double pv = (dh[j] + dl[j] + dc[j]) / 3; nv[j] = {{entero0}} == 0 ? pv : (A ? 2 * pv - dl[j] : 2 * pv - dh[j]); }
   return A ? Cruza(C, nv, i) : Cruza(nv, C, i);)"},
    {"vwap", R"(
   double w[]; VWAP(w);
   return A ? Cruza(C, w, i) : Cruza(w, C, i);)"},
    {"ichimoku", R"(
   double te[], ki[], sa[], sb[]; ICHIMOKU(te, ki, sa, sb);
   return A ? Cruza(te, ki, i) : Cruza(ki, te, i);)"},
    {"nr7", R"(
   if(i < 8) return false; double m = H[i-1] - L[i-1]; for(int j = i - 7; j < i; j++) m = MathMin(m, H[j] - L[j]);
   if(!(H[i-1] - L[i-1] <= m)) return false;
   return A ? C[i] > H[i-1] : C[i] < L[i-1];)"},
    {"squeeze", R"(
   double u[], m[], d[], e[], a[]; BBANDS(C, 20, 2.0, u, m, d); EMA(C, 20, e); ATR(20, a); if(i < 6) return false;
   bool reciente = false;
   for(int j = i - 5; j < i; j++) if(ok(u[j]) && ok(e[j]) && ok(a[j]) && u[j] < e[j] + 1.5 * a[j] && d[j] > e[j] - 1.5 * a[j]) reciente = true;
   return reciente && (A ? Cruza(C, u, i) : Cruza(d, C, i));)"},
    {"rango_apertura", R"(
   int n = {{entero0}}, pos = PosEnDia(i); if(pos < n || i < 1) return false;
   int s = i - pos; double hh = MaxV(H, s + n - 1, n), ll = MinV(L, s + n - 1, n);
   return A ? (C[i] > hh && C[i-1] <= hh) : (C[i] < ll && C[i-1] >= ll);)"},
    {"doble_suelo", R"(
   int n = {{entero0}}, m2 = MathMax(3, n / 2); double tol = {{real1}} / 1000.0; if(i < n + 2) return false;
   double nv[2]; bool par = false;
   for(int q = 0; q < 2; q++)
     {
      int j = i - q;
      double x1 = A ? MinV(L, j - m2 - 1, n - m2) : MaxV(H, j - m2 - 1, n - m2), x2 = A ? MinV(L, j - 1, m2) : MaxV(H, j - 1, m2);
      nv[q] = A ? MaxV(H, j - 1, n) : MinV(L, j - 1, n); if(q == 0) par = MathAbs(x1 - x2) <= tol * x1;
     }
   return par && (A ? (C[i] > nv[0] && C[i-1] <= nv[1]) : (nv[0] > C[i] && nv[1] <= C[i-1]));)"},
    {"fib_rebote", R"({{impulso}}
   return imp && (A ? (L[i] <= nv[0] && C[i] > nv[0] && C[i] > O[i]) : (H[i] >= nv[0] && C[i] < nv[0] && C[i] < O[i]));)"},
    {"fib_ruptura", R"({{impulso}}
   return imp && (A ? (C[i] > nv[0] && C[i-1] <= nv[1]) : (nv[0] > C[i] && nv[1] <= C[i-1]));)"},
    {"patron", "{{patron}}"},
});

/// A swing (`imp`) and its retracement level at this candle and at the one before (`nv`).
constexpr std::string_view IMPULSO = R"(
   int n = {{entero0}}, m2 = MathMax(2, n / 2); double r = {{fibonacci}}; if(i < n + 3) return false;
   double nv[2]; bool imp = false;
   for(int q = 0; q < 2; q++)
     {
      int j = i - q;
      double hi1 = MaxV(H, j - m2 - 1, n - m2), lo1 = MinV(L, j - m2 - 1, n - m2), hi2 = MaxV(H, j - 1, m2), lo2 = MinV(L, j - 1, m2);
      if(A) { if(q == 0) imp = lo1 < lo2 && hi2 > hi1; nv[q] = hi2 - r * (hi2 - lo1); }
      else  { if(q == 0) imp = hi1 > hi2 && lo2 < lo1; nv[q] = lo2 + r * (hi1 - lo2); }
     })";

// The share of the swing that IMPULSO takes back from its latest extreme. For buying, a low of 100
// and a high of 110 with 0.382 give the level 110 - 0.382 * 10 = 106.18; for selling it is
// measured up from the low, 103.82. The ratios are text because they are pasted into the MQL5 as
// they stand, and their order is what parameter 1 refers to.
constexpr auto FIBONACCI = std::to_array<std::string_view>({"0.382", "0.5", "0.618", "0.786"});

/// A family that is a candle pattern, under the name that `PATRON` knows for each side.
struct Vela {
    std::string_view clave, alcista, bajista;
};

// Each key is a family by itself, without parameters, and those listed in PATRONES can also be
// reached through the family patron. A key must not repeat one of FAMILIAS: that table is searched
// first, and familias would list the name twice.
constexpr auto VELAS = std::to_array<Vela>({
    {"envolvente", "ENGULFING", "ENGULFING"},
    {"vela_cinturon", "BELTHOLD", "BELTHOLD"},
    {"vela_martillo", "HAMMER", "SHOOTINGSTAR"},
    {"vela_estrella", "MORNINGSTAR", "EVENINGSTAR"},
    {"vela_doji_estrella", "MORNINGDOJISTAR", "EVENINGDOJISTAR"},
    {"vela_soldados", "3WHITESOLDIERS", "3BLACKCROWS"},
    {"vela_harami", "HARAMI", "HARAMI"},
    {"vela_penetrante", "PIERCING", "DARKCLOUDCOVER"},
    {"vela_3dentro", "3INSIDE", "3INSIDE"},
    {"vela_3fuera", "3OUTSIDE", "3OUTSIDE"},
    {"vela_marubozu", "MARUBOZU", "MARUBOZU"},
    {"vela_kicking", "KICKING", "KICKING"},
});

// Parameter 0 of the family patron is a position in this list, so reordering it changes what an
// existing index means: 0 is vela_martillo and -1 is vela_penetrante. Each entry must be a key of
// VELAS, because con_parametros dereferences the row without checking it.
constexpr auto PATRONES = std::to_array<std::string_view>(
    {"vela_martillo", "vela_estrella", "vela_soldados", "vela_harami", "vela_penetrante"});

// Negative indices count from the end, as in a Python list: among four entries -1 gives the last
// and -4 the first, while 4 and -5 throw. The length is signed so that its negation compares
// correctly with the index.
std::string_view elegir(std::span<const std::string_view> lista, std::int64_t indice) {
    const auto largo = std::ssize(lista);
    if (indice < -largo || indice >= largo) throw std::out_of_range("list index out of range");
    return lista[static_cast<std::size_t>(indice < 0 ? indice + largo : indice)];
}

// Buying asks for a positive result from PATRON and selling for a negative one, which is why a
// pattern such as ENGULFING can serve both sides under one name.
std::string texto_de_vela(const Vela& vela) {
    return "\n   return A ? PATRON(\"" + std::string(vela.alcista) + "\", i) > 0 : PATRON(\"" +
           std::string(vela.bajista) + "\", i) < 0;";
}

/// A negative number goes in parentheses: "--" is an operator.
std::string opuesto(const std::string& numero) {
    // The number is already text, so its sign is handled as text: "100.0" becomes "-100.0", and
    // "-100.0" becomes "-(-100.0)".
    return numero.starts_with('-') ? "-(" + numero + ")" : "-" + numero;
}

// For ema with the integers 9 and 21, the slots entero0 and entero1 turn into EMA(C, 9, e) and
// EMA(C, 21, g).
std::string con_parametros(std::string_view texto, const Parametros& p) {
    return rellenar(texto, [&](std::string_view hueco) {
        // rellenar does not search what it puts into a slot, so the slots inside IMPULSO must be
        // filled here, before its text is handed back.
        if (hueco == "impulso") return con_parametros(IMPULSO, p);
        if (hueco == "opuesto1") return opuesto(p.reales[1]);
        if (hueco == "fibonacci") return std::string(elegir(FIBONACCI, p.indice(1)));
        if (hueco == "patron") return texto_de_vela(*buscar_fila(VELAS, elegir(PATRONES, p.indice(0))));
        // Whatever was not matched above is taken as enteroN or realN, and its last character as
        // the position: entero2 gives 2. A new slot without a number needs its own branch before
        // this one, or at() throws for a position beyond the parameters.
        const std::size_t posicion = hueco.back() - '0';
        // Only integer slots go through entero_usado, so sar, which reads its parameters as
        // doubles alone, never has them checked as integers.
        return hueco.starts_with("entero") ? p.entero_usado(p.enteros.at(posicion)) : p.reales.at(posicion);
    });
}

}  // namespace

std::optional<std::string> cuerpo_de_senal(std::string_view familia, const Parametros& parametros) {
    std::string cuerpo(PRIMERA_LINEA);
    if (const Familia* fila = buscar_fila(FAMILIAS, familia)) return cuerpo + con_parametros(fila->texto, parametros);
    // The parameters are not touched on this path, so they may hold anything.
    if (const Vela* vela = buscar_fila(VELAS, familia)) return cuerpo + texto_de_vela(*vela);
    return std::nullopt;
}

// The views point at string literals, so they outlive the vector. Sorting merges the two tables,
// neither of which is in alphabetical order.
std::vector<std::string_view> familias() {
    std::vector<std::string_view> claves;
    claves.reserve(FAMILIAS.size() + VELAS.size());
    for (const Familia& familia : FAMILIAS) claves.push_back(familia.clave);
    for (const Vela& vela : VELAS) claves.push_back(vela.clave);
    std::ranges::sort(claves);
    return claves;
}

}  // namespace vardelo::forjasesor::nucleo
