"""The random stages of `robustez` in plain Python and NumPy, a whole matrix at a time."""

import numpy as np
import pandas as pd


def mutar(rng, G, x, cambios=None):
    parametros = G._parametros(x)
    if not parametros:
        return None
    y = x
    for _ in range(cambios or rng.integers(1, 3)):
        _, donde = parametros[rng.integers(len(parametros))]
        y = G._mover(y, donde, float(rng.choice([0.6, 0.75, 0.85, 0.92, 1.08, 1.18, 1.33, 1.6]))) or y
    return None if y is x else y


def busqueda_genetica(rng, G, x, nota, presupuesto):
    """The best genome, and all those tried."""
    vistos = {G.clave(x): x}
    mejor, elite = x, [x]
    while len(vistos) < presupuesto:
        y = mutar(rng, G, elite[rng.integers(len(elite))] if rng.random() < 0.5 else mejor)
        if y is None:
            break
        y = vistos.setdefault(G.clave(y), y)
        mejor = max(mejor, y, key=nota)
        elite = sorted([*elite, y], key=lambda genoma: -nota(genoma))[:6]
    return mejor, list(vistos.values())


def variantes(rng, G, x, n):
    vecinas = [G._mover(x, donde, f) for _, donde in G._parametros(x) for f in (0.7, 0.85, 1.15, 1.3)]
    todas = [y for y in vecinas if y is not None]
    while len(todas) < n and (y := mutar(rng, G, x, rng.integers(2, 4))):
        todas.append(y)
    return todas[:n]


def velas_alteradas(rng, D, ruido):
    atr = np.nan_to_num(D.atr, nan=pd.Series(D.atr).median())
    factor = 1 + rng.normal(0, ruido, D.n) * (atr / np.maximum(D.c, 1e-9))
    o, c = D.o * factor, D.c * factor
    columnas = {"open": o, "high": np.max([D.h * factor, o, c], 0), "low": np.min([D.l * factor, o, c], 0), "close": c}
    return pd.DataFrame(columnas | {"volume": D.v}, index=pd.to_datetime(D.ts, utc=True))


def capital(filas):
    return np.hstack([np.ones((len(filas), 1)), np.cumprod(1 + filas, axis=1)])


def caidas(filas):
    q = capital(filas)
    return ((q / np.maximum.accumulate(q, axis=1)).min(axis=1) - 1) * 100


def tandas(n, operaciones):
    return [(min(1000, n - hechas), operaciones) for hechas in range(0, n, 1000)]


def montecarlo_operaciones(rng, r, anos, n=8000, coste=0.0005, base=None):
    A = 1 / max(anos, 1e-9)

    def logaritmos(filas):
        return np.log1p(np.maximum(filas, -0.99))

    def anuales(logs):
        return (np.exp(logs.sum(axis=1) * A) - 1) * 100

    muestras = []
    for forma in tandas(n, len(r)):
        barajadas = caidas(r[np.argsort(rng.random(forma), axis=1)])
        saltadas = anuales(np.where(rng.random(forma) > 0.1, logaritmos(r), 0.0))
        deslizadas = anuales(logaritmos(r - rng.uniform(0, 2 * coste, forma)))
        filas = r[rng.integers(0, len(r), forma)]
        muestras.append([barajadas, saltadas, deslizadas, anuales(logaritmos(filas)), caidas(filas)])
    c95, s5, d5, b5, bc95 = np.percentile(np.hstack(muestras), 5, axis=1).tolist()
    real = float(caidas(r[None])[0])
    minimo = 0.5 * (base or (np.prod(1 + r) ** A - 1) * 100)
    return {
        "ok": bool(c95 > max(2.5 * real, -40) and s5 >= minimo and d5 >= minimo and bc95 > -40 and b5 > 0),
        "caida_real": round(real, 2),
        "caida_95": round(c95, 2),
        "remuestreo_anual_p5": round(b5, 2),
        "remuestreo_caida_95": round(bc95, 2),
        "anual_saltando_10pct_p5": round(s5, 2),
        "anual_desliz_p5": round(d5, 2),
        "repeticiones": n,
    }


def montecarlo_visual(ident, r, ta, tr, ano, n=8000, lineas=60, puntos=120):
    rng = np.random.default_rng(7)
    r = np.maximum(r, -0.99)
    m = min(len(r) + 1, puntos)
    x = np.arange(m) * len(r) // max(m - 1, 1)

    def curvas_y_anuales(filas):
        q = capital(filas)
        return (q[:, x] - 1) * 100, (q[:, -1] ** (1 / max((tr - ta) / ano, 1e-9)) - 1) * 100

    def histograma(valores):
        cuentas, bordes = np.histogram(valores, 28)
        return {"cuentas": cuentas.tolist(), "bordes": bordes.round(2).tolist()}

    partes = []
    for forma in tandas(n, len(r)):
        remuestreadas = curvas_y_anuales(r[rng.integers(0, len(r), forma)])
        partes.append((*remuestreadas, caidas(r[np.argsort(rng.random(forma), axis=1)])))
    curvas, anuales, barajadas = map(np.concatenate, zip(*partes, strict=True))
    (real,), (anual_real,) = curvas_y_anuales(r[None])
    return {
        "ok": True,
        "id": ident,
        "operaciones": len(r),
        "simulaciones": n,
        "x": x.tolist(),
        "real": real.round(2).tolist(),
        "lineas": curvas[:lineas].round(2).tolist(),
        "banda": dict(zip((5, 50, 95), np.percentile(curvas, (5, 50, 95), axis=0).round(2).tolist(), strict=True)),
        "caidas": histograma(barajadas),
        "caida_real": round(float(caidas(r[None])[0]), 2),
        "caida_p5": round(float(np.percentile(barajadas, 5)), 2),
        "anuales": histograma(anuales),
        "anual_real": round(float(anual_real), 2),
        "anual_p5": round(float(np.percentile(anuales, 5)), 2),
        "anual_p50": round(float(np.percentile(anuales, 50)), 2),
        "pierde": round(100 * int((anuales <= 0).sum()) / n, 1),
        "desde": str(pd.Timestamp(ta).date()),
        "hasta": str(pd.Timestamp(tr).date()),
    }
