"""Indicators and entry signals. The value at a candle depends on that candle and earlier ones only.

Indicators are NaN until they have enough history, and averages are seeded with a plain mean.
"""

from itertools import accumulate

import numpy as np
from numpy.lib.stride_tricks import sliding_window_view


def retrasar(x, n=1):
    return np.concatenate([np.full(n, np.nan), x])[: len(x)]


def suavizar(x, n, peso, desde=0):
    salida = np.full(len(x), np.nan)
    fin = desde + n
    if fin <= len(x):
        semilla = float(x[desde:fin].mean())
        salida[fin - 1 :] = list(accumulate(x[fin:].tolist(), lambda m, v: m + peso * (v - m), initial=semilla))
    return salida


def en_ventana(x, n, reducir):
    salida = np.full(len(x), np.nan)
    if n <= len(x):
        salida[n - 1 :] = reducir(sliding_window_view(x, n), axis=1)
    return salida


def atr(D, n):
    previo = retrasar(D.c)
    return suavizar(np.maximum(D.h, previo) - np.minimum(D.l, previo), n, 1 / n, desde=1)


def rsi(D, n):
    cambio = D.c - retrasar(D.c)
    sube, baja = (suavizar(np.maximum(signo * cambio, 0), n, 1 / n, desde=1) for signo in (1, -1))
    return 100 * sube / np.where(sube + baja == 0, 1, sube + baja)


INDICADORES = {
    "cierre": lambda D, n: retrasar(D.c, n),
    "ema": lambda D, n: suavizar(D.c, n, 2 / (n + 1)),
    "sma": lambda D, n: en_ventana(D.c, n, np.mean),
    "rsi": rsi,
    "maximo_previo": lambda D, n: retrasar(en_ventana(D.h, n, np.max)),
    "minimo_previo": lambda D, n: retrasar(en_ventana(D.l, n, np.min)),
}


def cruza(a, b):
    return (a > b) & (retrasar(a - b) <= 0)


def cambia(cierto, compra):
    """Where a condition starts to hold (for buying) or stops holding (for selling)."""
    antes = np.concatenate([cierto[:1], cierto[:-1]])
    return cierto & ~antes if compra else antes & ~cierto


# Each family takes the candles, the indicator look-up, the side and its parameters.


def de_ema(D, ind, compra, rapida, lenta):
    return cambia(ind("ema", rapida) > ind("ema", lenta), compra)


def de_momento(D, ind, compra, n):
    return cambia(D.c > ind("cierre", n), compra)


def de_precio_media(D, ind, compra, n):
    return cruza(D.c, ind("sma", n)) if compra else cruza(ind("sma", n), D.c)


def de_rsi(D, ind, compra, n, nivel):
    return cruza(ind("rsi", n), nivel) if compra else cruza(100 - nivel, ind("rsi", n))


def de_donchian(D, ind, compra, n):
    return D.c > ind("maximo_previo", n) if compra else D.c < ind("minimo_previo", n)


FAMILIAS = {
    "donchian": de_donchian,
    "ema": de_ema,
    "momento": de_momento,
    "precio_media": de_precio_media,
    "rsi": de_rsi,
}
