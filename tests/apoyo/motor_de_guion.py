"""An engine whose backtests say what a test wants them to, and which remembers what it was asked."""

import json
from types import SimpleNamespace

import numpy as np
import pandas as pd

ANO = 365 * 86_400 * 10**9
TA = pd.Timestamp("2001-01-01 23:30").value
TR = TA + 8 * ANO


def medidas(anual, **otras) -> dict:
    return {"anual": anual, "pf": 1.5, "caida": -4.25, "ops": 40} | otras


def operaciones(rendimientos) -> list[tuple]:
    return [(0, 0, float(rendimiento)) for rendimiento in rendimientos]


def rendimientos(cuantos: int, media=0.004, desviacion=0.01) -> np.ndarray:
    return np.random.default_rng(cuantos).normal(media, desviacion, cuantos)


def datos_de(cierres, atr) -> SimpleNamespace:
    c = np.array(cierres, dtype=float)
    ts = TA + np.arange(len(c)) * 3600 * 10**9
    return SimpleNamespace(o=c + 1, h=c + 2, l=c - 2, c=c, v=np.arange(len(c)), ts=ts, n=len(c), atr=np.array(atr))


class Motor:
    """It stands for `generador`, for its `L` and for the runner. The bank holds one strategy, "E"."""

    ANO = ANO
    BASE = "."

    def __init__(self):
        self.x = {"a": 10.0, "b": 20.0}
        self.guion = lambda x, a, z: medidas(10.0)
        self.medir = lambda rets, anos: medidas(8.5)
        self.operaciones = operaciones(rendimientos(200, media=0.006))
        self.mercados = {"EURUSD": datos_de([100, 101, 102], [1.0, 1.0, 1.0])}
        self.cache, self.memo, self.ind, self.memo_ind = {}, {}, {}, {}
        self.backtests, self.notas, self.guardados = [], [], []

    @property
    def ensayo(self) -> tuple:
        """The six arguments that every stage begins with."""
        return self, {"tf": "1h"}, self.x, list(self.mercados), TA, TR

    @property
    def probados(self) -> list[dict]:
        return [x for x, _, _ in self.backtests]

    def responder(self, respuestas):
        """Give these measures to the next backtests, one each."""
        pendientes = iter(respuestas)
        self.guion = lambda x, a, z: next(pendientes)

    def leer_banco(self):
        registro = {"id": "E", "clase": "forex", "mercado": "EURUSD", "tf": "1h", "lado": 1}
        return [registro | {"gen": self.x, "reglas": {"entrada": "cruce {de} medias"}}]

    def preparar(self, b):
        return self, None, list(self.mercados), (TA, TA + 6 * ANO, TR, TR + 2 * ANO)

    def dic(self, cfg, x):
        return x

    def correr(self, d, mb, a, z):
        self.backtests.append((d, a, z))
        return self.operaciones

    def medir_tramo(self, lab, d, mb, a, z):
        hechas = lab.correr(d, mb, a, z)
        return self.guion(d, a, z), hechas

    def nota(self, m, opciones, /):
        self.notas.append(opciones)
        return m["anual"]

    def clave(self, x):
        return json.dumps(x)

    def _parametros(self, x):
        return [(None, donde) for donde in x]

    def _mover(self, x, donde, f):
        """A parameter that is 0 cannot be moved."""
        return x | {donde: round(x[donde] * f, 6)} if x[donde] else None

    def datos(self, mercado, tf):
        return self.cache.setdefault((mercado, tf), self.mercados[mercado])

    def Datos(self, tabla):
        return tabla

    def guardar_resultado(self, ident, tipo, resumen):
        self.guardados.append((ident, tipo, resumen))
