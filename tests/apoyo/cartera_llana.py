"""The portfolio builder in plain NumPy and pandas, and made-up strategies to run it on."""

import numpy as np
import pandas as pd

import generador
import robustez
import sintetico

ETIQUETAS = {
    "sharpe": "Sharpe",
    "ret_dd": "Rentabilidad / caída",
    "estabilidad": "Estabilidad de la curva",
    "anual": "Rentabilidad anual",
}
CLAVES = ["anual", "caida", "sharpe", "ret_dd", "estabilidad", "ulcer", "volatilidad"]


def series_inventadas(cuantas: int, dias: int, semilla: int) -> dict[str, pd.Series]:
    """Strategies in five correlated families. Their periods differ, and every third closes trades on weekends."""
    rng = np.random.default_rng(semilla)
    calendario = pd.date_range("2014-01-01", periods=dias)
    familias = rng.normal(size=(5, dias))
    series = {}
    for i in range(cuantas):
        ruido = rng.uniform(0, 1.6) * familias[i % 5] + rng.normal(size=dias)
        serie = pd.Series(rng.uniform(0.002, 0.01) * (ruido + 0.08) * (rng.random(dias) < 0.7), calendario)
        con_fila = (calendario.day_of_week < 5) | (rng.random(dias) < (0.1 if i % 3 == 0 else 0))
        series[f"E{i}"] = serie[con_fila].iloc[rng.integers(20) : -1 - rng.integers(20)]
    return series


def guardar_estrategias(cuantas: int, mercados: int, velas: int) -> list[str]:
    """Fill the engine's bank with strategies on made-up hourly markets, and give their ids."""
    for i in range(mercados):
        sintetico.guardar_mercado(f"forex_M{i}", sintetico.velas(velas, i, tendencia=0.1))
    banco = [sintetico.estrategia(f"E{i}", f"M{i % mercados}", p=(6 + i % 13, 30 + i)) for i in range(cuantas)]
    sintetico.guardar_banco(banco)
    return [estrategia["id"] for estrategia in banco]


def serie(ident: str, ruta_de_cache: str) -> tuple[pd.Series, str]:
    """The series of a strategy that is already in the cache."""
    cache = generador.leer(ruta_de_cache, {})
    *_, genoma, (ta, _, tr, _) = robustez.cargar(ident)
    entrada = cache[f"{ident}|{generador.clave(genoma)}|{ta}|{tr}"]
    laborables = pd.Series(0.0, pd.bdate_range(entrada["desde"], entrada["hasta"]))
    con_cierres = pd.Series(np.expm1(list(entrada["dias"].values())), pd.to_datetime(list(entrada["dias"])))
    return laborables.add(con_cierres, fill_value=0.0).sort_index(), entrada["corte"]


@np.errstate(all="ignore")
def medidas(r) -> dict:
    r = np.asarray(r, dtype=float)
    if len(r) < 20:
        return dict.fromkeys(CLAVES)
    capital = np.cumprod(1 + r)
    caidas = capital / np.maximum(np.maximum.accumulate(capital), 1) - 1
    anual, caida = (capital[-1] ** (1 / (len(r) / 252)) - 1) * 100, caidas.min() * 100
    desviacion = np.float64(0) if np.ptp(r) == 0 else r.std()
    logaritmos = np.log(capital)
    recta = np.corrcoef(np.arange(len(r)), logaritmos)[0, 1] if np.ptp(logaritmos) > 0 else 0.0
    exactas = {
        "anual": anual,
        "caida": caida,
        "sharpe": r.mean() / desviacion * 252**0.5,
        "ret_dd": anual / max(abs(caida), 1),
        "estabilidad": np.sign(recta) * recta**2,
        "ulcer": np.mean(caidas**2) ** 0.5 * 100,
        "volatilidad": desviacion * 252**0.5 * 100,
    }
    return {k: round(float(v), 3 if k == "estabilidad" else 2) if np.isfinite(v) else None for k, v in exactas.items()}


def combinar(tabla: pd.DataFrame, modo: str) -> tuple[pd.Series, pd.Series]:
    pesos = pd.Series(1 / tabla.shape[1], tabla.columns)
    if modo == "volatilidad":
        inversas = (1 / tabla.std()).where(np.ptp(tabla.to_numpy(), axis=0) > 0, 0.0)
        pesos = inversas / inversas.sum() if inversas.sum() > 0 else pesos
    return (tabla * pesos).sum(axis=1), pesos


def construir(series, cortes, *, objetivo="sharpe", pesos="iguales", max_n=4, max_corr=0.5, obligatorias=()) -> dict:
    """The record of a build that goes well, without `hora` and `segundos`."""
    desde, hasta = max(s.index[0] for s in series.values()), min(s.index[-1] for s in series.values())
    tabla = pd.DataFrame({i: s.loc[desde:hasta] for i, s in series.items()}).sort_index().fillna(0.0)
    semanal = ((1 + tabla).resample("W").prod() - 1).corr().round(3).fillna(0.0)
    solas = {i: medidas(tabla[i]) for i in tabla}

    def nota(m):
        return -1e9 if m[objetivo] is None else m[objetivo]

    def paso(entra, ids):
        return {"entra": entra} | medidas(combinar(tabla[ids], pesos)[0])

    elegidas = list(obligatorias) or [max(tabla, key=lambda i: nota(solas[i]))]
    pasos = [paso(", ".join(elegidas), elegidas)]
    while len(elegidas) < max_n:
        libres = [i for i in tabla if i not in elegidas and not any(semanal.at[i, j] > max_corr for j in elegidas)]
        mejor = max((paso(i, [*elegidas, i]) for i in libres), key=nota, default=None)
        if mejor is None or nota(mejor) <= nota(pasos[-1]) + 1e-9:
            break
        elegidas.append(mejor["entra"])
        pasos.append(mejor)

    conjunta, reparto = combinar(tabla[elegidas], pesos)
    final, sola = medidas(conjunta), max(elegidas, key=lambda i: nota(solas[i]))
    salto = max(len(tabla) // 200, 1)

    def curva(r):
        return (((1 + r).cumprod() - 1).iloc[::salto] * 100).round(2).tolist()

    return {
        "ok": True,
        "desde": f"{desde:%Y-%m-%d}",
        "hasta": f"{hasta:%Y-%m-%d}",
        "dias": len(tabla),
        "objetivo": objetivo,
        "pesos_modo": pesos,
        "max_corr": float(max_corr),
        "elegidas": elegidas,
        "pesos": {i: round(float(peso), 4) for i, peso in reparto.items()},
        "cartera": final,
        "solas": solas,
        "pasos": pasos,
        "corr_semanal": semanal.to_dict(),
        "corr_diaria": tabla.corr().round(3).fillna(0.0).to_dict(),
        "curva": curva(conjunta),
        "curvas": {i: curva(tabla[i]) for i in elegidas},
        "fechas": list(tabla.index[::salto].strftime("%Y-%m-%d")),
        "errores": {},
        "cortes": cortes,
        "texto": f"{len(elegidas)} estrategia{'s' * (len(elegidas) > 1)} · {ETIQUETAS[objetivo]} de la cartera "
        f"{final[objetivo]} frente a {solas[sola][objetivo]} de la mejor sola ({sola}) · caída {final['caida']} % · "
        f"periodo común {desde:%Y-%m-%d} → {hasta:%Y-%m-%d}",
    }


def sin_reloj(resultado: dict) -> dict:
    """A result without what changes from one run to the next."""
    return {clave: valor for clave, valor in resultado.items() if clave not in ("hora", "segundos")}
