"""Made-up candles and strategies, seeded, for the demo, the tests and the benchmarks."""

import os

import numpy as np
import pandas as pd

import generador
import rutas


def velas(n: int, semilla: int, *, tendencia: float = 0.0, desde: str = "2021-01-04", paso: str = "h") -> pd.DataFrame:
    """A random walk on weekdays.

    `tendencia` plants an edge: a drift of that many deviations a candle, whose sign changes at
    random about every 150 candles. At 0 the prices are pure noise.
    """
    rng = np.random.default_rng(semilla)
    desviacion = 0.002
    sentido = np.cumprod(np.where(rng.random(n) < 1 / 150, -1, 1))
    cierre = 100 * np.exp(np.cumsum(desviacion * (tendencia * sentido + rng.normal(size=n))))
    apertura = np.concatenate([[100.0], cierre[:-1]])
    arriba, abajo = np.exp(desviacion / 2 * np.abs(rng.normal(size=(2, n))))
    tiempos = pd.date_range(desde, periods=2 * n + 3000, freq=paso, tz="UTC", unit="s")
    return pd.DataFrame(
        {
            "open": apertura,
            "high": np.maximum(apertura, cierre) * arriba,
            "low": np.minimum(apertura, cierre) / abajo,
            "close": cierre,
            "volume": rng.integers(100, 1000, n),
        },
        index=tiempos[tiempos.day_of_week < 5][:n],
    ).round(5)


def guardar_mercado(base: str, tabla: pd.DataFrame) -> None:
    """Write hourly or daily candles as the market file `base` ("forex_EURUSD")."""
    tabla.set_axis(tabla.index.as_unit("s").asi8).to_csv(os.path.join(rutas.MERCADOS, f"{base}.csv"), header=False)


def estrategia(ident: str, mercado: str, fam: str = "ema", p=(12, 48), *, gen: dict | None = None, **otros) -> dict:
    """A strategy record that has passed its exam. `gen` overrides keys of the genome, `otros` of the record."""
    genoma = {"fam": fam, "p": list(p), "filtros": [], "stop": 3.0, "tp": 8.0, "salida": "fija", "barras": 48}
    registro = {"id": ident, "clase": "forex", "mercado": mercado, "tf": "1h", "lado": 1, "gen": genoma | (gen or {})}
    registro |= {"examen": {"aprobado": True}} | otros
    return {"reglas": generador.reglas(registro["gen"], registro["lado"])} | registro


def guardar_banco(estrategias: list[dict]) -> None:
    generador.escribir(generador.BANCO, estrategias)
