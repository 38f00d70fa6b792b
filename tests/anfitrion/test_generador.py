"""The stand-in engine is small, but verdicts rest on it."""

from itertools import pairwise

import numpy as np
import pandas as pd
import pytest
import talib

import generador
import sintetico
from generador import senales

HORA = 3600 * 10**9
FAMILIAS = {"ema": (5, 20), "rsi": (7, 35), "donchian": (20,), "precio_media": (15,), "momento": (10,)}


def preparar(tabla, fam="donchian", p=(5,), *, gen=None, **otros):
    sintetico.guardar_mercado("forex_X", tabla)
    registro = sintetico.estrategia("E", "X", fam, p, gen=gen, **otros)
    lab, _, mercados, limites = generador.preparar(registro)
    descripcion = generador.dic({"tamano": "capital", "riesgo_pct": 1.0} | registro, registro["gen"])
    return lab, descripcion, mercados, limites


def test_indicators_agree_with_talib():
    D = generador.L.Datos(sintetico.velas(500, 1))
    np.testing.assert_allclose(D.atr, talib.ATR(D.h, D.l, D.c, 14))
    for nombre, oraculo in {"ema": talib.EMA, "sma": talib.SMA, "rsi": talib.RSI}.items():
        np.testing.assert_allclose(senales.INDICADORES[nombre](D, 9), oraculo(D.c, 9))


# Twenty flat candles with a range of 2, then a breakout that leaves the ATR at 2. The trade opens at
# 102, with its stop at 98 and its target at 108; each case gives the next two candles.
@pytest.mark.parametrize(
    ("despues", "velas_dentro", "precio"),
    [
        ([(102, 103, 97, 100), (100, 101, 99, 100)], 1, 98),
        ([(102, 109, 101, 101), (100, 101, 99, 100)], 1, 108),
        ([(102, 109, 97, 100), (100, 101, 99, 100)], 1, 98),
        ([(95, 109, 94, 100), (100, 101, 99, 100)], 1, 95),
        ([(102, 103, 101, 102), (102.5, 103, 90, 100)], 2, 102.5),
    ],
    ids=["stop", "target", "both", "gap", "time"],
)
@pytest.mark.parametrize("lado", [1, -1])
def test_a_worked_trade(despues, velas_dentro, precio, lado):
    filas = np.array([(100, 101, 99, 100)] * 20 + [(100, 102, 100, 101.5), (102, 103, 101, 102), *despues], float)
    if lado < 0:  # the mirror image
        filas, precio = 200 - filas[:, [0, 2, 1, 3]], 200 - precio
    indice = pd.date_range("2024-01-01", periods=len(filas), freq="h", tz="UTC")
    tabla = pd.DataFrame(filas, indice, ["open", "high", "low", "close"]).assign(volume=1)
    lab, d, mercados, (ta, _, _, tb) = preparar(tabla, gen={"stop": 2.0, "tp": 3.0, "barras": 2}, lado=lado)
    neto = lado * (precio / filas[21, 0] - 1) - 0.0002
    esperado = neto * generador.apalancamiento("forex", "X")
    assert lab.correr(d, mercados, ta, tb) == [
        (ta + 21 * HORA, ta + (21 + velas_dentro) * HORA, pytest.approx(esperado))
    ]


@pytest.mark.parametrize(("fam", "p"), FAMILIAS.items())
def test_nothing_after_the_span_is_looked_at(fam, p):
    tabla = sintetico.velas(2000, 2)
    lab, d, mercados, (ta, _, tr, _) = preparar(tabla, fam, p)
    operaciones = lab.correr(d, mercados, ta, tr)
    assert len(operaciones) > 10
    assert all(una.cierra <= otra.abre for una, otra in pairwise(operaciones))
    lab, *_ = preparar(tabla[tabla.index.as_unit("ns").asi8 + HORA <= tr], fam, p)
    assert lab.correr(d, mercados, ta, tr) == operaciones


def test_each_market_has_its_share_and_risk_sizing_loses_the_risk_at_the_stop():
    tabla = sintetico.velas(2000, 3)
    sintetico.guardar_mercado("forex_Z", tabla)
    lab, d, mercados, (ta, _, tr, _) = preparar(tabla, cartera=["X", "Z"], tamano="riesgo", riesgo_pct=0.2)
    solo, juntos = ([o.rendimiento for o in lab.correr(d, mb, ta, tr)] for mb in (["X"], mercados))
    assert juntos == pytest.approx(np.repeat(solo, 2) / 2)
    assert -0.0021 < min(solo) < -0.002


def test_what_it_cannot_backtest_is_said():
    lab, d, mercados, (ta, _, tr, _) = preparar(sintetico.velas(100, 4), "kama", gen={"be": 1})
    with pytest.raises(ValueError, match="no sabe probar la señal «kama», breakeven"):
        lab.correr(d, mercados, ta, tr)


def test_measures_of_a_worked_example():
    assert generador.L.medir([-0.1, 0.5, -0.2], 2) == {"anual": 3.92, "pf": 1.67, "caida": -20.0, "ops": 3}
    assert generador.L.medir([], 2) is None
