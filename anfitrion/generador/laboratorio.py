"""The backtest.

A signal on a closed candle enters at the next open, one position at a time. Stop and target lie a
multiple of that signal candle's ATR(14) from the entry. A candle that reaches both counts as
stopped; one that opens beyond either fills at its open. After `barras` candles the trade leaves at
the next open, where a new one may enter.
"""

import functools
import os
from typing import NamedTuple

import numpy as np
import pandas as pd

import rutas

from . import senales
from .textos import apalancamiento

SEGUNDO = 10**9
ANO = 31_557_600 * SEGUNDO  # 365.25 days
DURACION = {"1m": 60 * SEGUNDO, "5m": 300 * SEGUNDO, "1h": 3600 * SEGUNDO, "1d": 86_400 * SEGUNDO}
COSTE = 0.0002  # of the position, there and back
COLUMNAS = ["open", "high", "low", "close", "volume"]


class Operacion(NamedTuple):
    abre: int
    cierra: int
    rendimiento: float


class Datos:
    """The candles of one market as arrays, from a table with a UTC time index."""

    def __init__(self, tabla: pd.DataFrame):
        self.o, self.h, self.l, self.c, self.v = (tabla[columna].to_numpy(float) for columna in COLUMNAS)
        self.ts = tabla.index.as_unit("ns").asi8
        self.n = len(tabla)
        self.atr = senales.atr(self, 14)


def medir(rets, anos) -> dict | None:
    r = np.asarray(rets, dtype=float)
    if not len(r) or anos <= 0:
        return None
    capital = np.cumprod(np.maximum(1 + r, 0))
    ganado, perdido = r[r > 0].sum(), -r[r < 0].sum()
    return {
        "anual": round(float(capital[-1] ** (1 / anos) - 1) * 100, 2),
        "pf": round(float(ganado / perdido), 2) if perdido else 99.0,
        "caida": round(float((capital / np.maximum.accumulate(np.maximum(capital, 1))).min() - 1) * 100, 2),
        "ops": len(r),
    }


@functools.lru_cache(maxsize=16)
def _leer_mercado(ruta: str, _version) -> Datos:
    tabla = pd.read_csv(ruta, names=COLUMNAS, index_col=0)
    if tabla.empty:
        raise ValueError(f"{ruta} no tiene velas.")
    return Datos(tabla.set_axis(pd.to_datetime(tabla.index, unit="s", utc=True)))


def _comprobar(d: dict) -> None:
    faltan = {
        f"la señal «{d['fam']}»": d["fam"] not in senales.FAMILIAS,
        f"la salida «{d['salida']}»": d["salida"] != "fija",
        "filtros": d.get("filtros"),
        "órdenes pendientes": (d.get("entrada") or {}).get("tipo") in ("stop", "limite"),
        "breakeven": d.get("be"),
        "el cierre de sesión": d.get("sesion"),
        "operaciones sin stop o sin tiempo máximo": d["stop"] <= 0 or round(d["barras"]) < 1,
    }
    if any(faltan.values()):
        raise ValueError("Este motor de muestra no sabe probar " + ", ".join(k for k in faltan if faltan[k]) + ".")


def _salidas(D: Datos, d: dict, lado: int, entradas, fin: int):
    """For a trade opened at each of those candles: its last candle, the one it leaves in, and the price."""
    apertura, atr = D.o[entradas], D.atr[entradas - 1]
    stop = apertura - lado * d["stop"] * atr
    objetivo = apertura + lado * (d.get("tp") or np.inf) * atr
    velas = np.minimum(entradas[:, None] + np.arange(min(round(d["barras"]), fin)), fin - 1)
    peor, mejor = (D.l, D.h) if lado > 0 else (D.h, D.l)
    toca = (lado * (peor[velas] - stop[:, None]) <= 0) | (lado * (mejor[velas] - objetivo[:, None]) >= 0)
    por_nivel = toca.any(axis=1)
    ultima = np.where(por_nivel, entradas + toca.argmax(axis=1), velas[:, -1])

    con_hueco = (lado * (D.o[ultima] - stop) <= 0) | (lado * (D.o[ultima] - objetivo) >= 0)
    en_nivel = np.where(con_hueco, D.o[ultima], np.where(lado * (peor[ultima] - stop) <= 0, stop, objetivo))
    siguiente = np.minimum(ultima + 1, fin - 1)
    por_tiempo = np.where(siguiente > ultima, D.o[siguiente], D.c[ultima])  # the span's last candle: its close
    return ultima, np.where(por_nivel, ultima, siguiente), np.where(por_nivel, en_nivel, por_tiempo)


class Laboratorio:
    """The runner. Prices are read through `cache`; the other three hold what was derived from them."""

    def __init__(self, clase: str):
        self.clase = clase
        self.cache = {}
        self.ind = {}  # indicators
        self.memo_ind = {}  # signals
        self.memo = {}  # trades

    def datos(self, mercado: str, tf: str) -> Datos:
        if tf not in DURACION:
            raise ValueError(f"Este motor de muestra solo prueba velas de {', '.join(DURACION)}, no de {tf}.")
        if (mercado, tf) not in self.cache:
            carpeta, sufijo = (rutas.MINUTOS, f"_{tf}") if tf.endswith("m") else (rutas.MERCADOS, "")
            ruta = os.path.join(carpeta, f"{self.clase}_{mercado}{sufijo}.csv")
            estado = os.stat(ruta)
            self.cache[mercado, tf] = _leer_mercado(ruta, (estado.st_mtime_ns, estado.st_size))
        return self.cache[mercado, tf]

    def senal(self, mercado: str, tf: str, fam: str, p, lado) -> np.ndarray:
        """True at each candle whose close gives the signal."""
        D = self.datos(mercado, tf)

        def indicador(nombre, n):
            if (clave := (mercado, tf, nombre, max(1, round(n)))) not in self.ind:
                self.ind[clave] = senales.INDICADORES[nombre](D, clave[-1])
            return self.ind[clave]

        if (clave := (mercado, tf, fam, tuple(p), lado > 0)) not in self.memo_ind:
            self.memo_ind[clave] = senales.FAMILIAS[fam](D, indicador, lado > 0, *p)
        return self.memo_ind[clave]

    def correr(self, d: dict, mb, a: int, z: int) -> list[Operacion]:
        """The trades on the candles that lie wholly within [a, z), by close time. Each market has 1/n."""
        _comprobar(d)
        if (clave := repr((d, mb, a, z))) not in self.memo:
            todas = [operacion for mercado in mb for operacion in self._operar(d, mercado, a, z, 1 / len(mb))]
            self.memo = {clave: sorted(todas, key=lambda operacion: operacion.cierra)}
        return list(self.memo[clave])

    def _operar(self, d: dict, mercado: str, a: int, z: int, parte: float):
        D = self.datos(mercado, d["tf"])
        lado = 1 if d["lado"] > 0 else -1
        inicio, fin = np.searchsorted(D.ts, [a, z - DURACION[d["tf"]] + 1])
        entradas = np.flatnonzero(self.senal(mercado, d["tf"], d["fam"], d["p"], lado) & (D.atr > 0)) + 1
        entradas = entradas[(entradas >= inicio) & (entradas < fin)]
        if not len(entradas):
            return []
        ultima, sale, precio = _salidas(D, d, lado, entradas, fin)

        exposicion = apalancamiento(self.clase, mercado)
        if d["tamano"] == "riesgo":
            hasta_el_stop = d["stop"] * D.atr[entradas - 1] / D.o[entradas]
            exposicion = np.minimum(d["riesgo_pct"] / 100 / hasta_el_stop, exposicion)
        rendimiento = parte * exposicion * (lado * (precio / D.o[entradas] - 1) - COSTE)

        siguiente = np.searchsorted(entradas, ultima + 1).tolist()
        tomadas = [0]
        while siguiente[tomadas[-1]] < len(entradas):
            tomadas.append(siguiente[tomadas[-1]])
        return map(Operacion, *(columna[tomadas].tolist() for columna in (D.ts[entradas], D.ts[sale], rendimiento)))
