"""Backtests with other parameters, and on other prices."""

import sys

import numpy as np
import pandas as pd
import pytest

import robustez
from apoyo import robustez_llana as llana
from apoyo.motor_de_guion import TA, TR, datos_de, medidas

NAN, INF = float("nan"), float("inf")

# Annual returns, that of the original, and then: ok, ganadoras, mediana, p5.
REPARTOS = [
    ([-1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 11.0, (True, 0.9, 5.5, 0.35)),
    ([-1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 11.01, (False, 0.9, 5.5, 0.35)),
    ([-1, 0, *[5] * 19], 1.0, (False, 0.905, 5.0, 0.0)),
    ([-1, 30, 30, 30, 30], -4.0, (True, 0.8, 30.0, 5.2)),
    ([0, 30, 30, 30], 1.0, (False, 0.75, 30.0, 4.5)),
    ([0.125], None, (True, 1.0, 0.12, 0.12)),
    ([3, NAN, 3, 3, 3], 1.0, (False, 0.8, NAN, NAN)),
    ([], 1.0, (False, 0.0, 0.0, 0.0)),
]


@pytest.mark.parametrize(("anuales", "original", "esperado"), REPARTOS)
def test_most_backtests_must_earn_and_keep_half_the_return(motor, anuales, original, esperado):
    ok, *cifras = esperado
    cifras = dict(zip(("ganadoras", "mediana", "p5"), cifras, strict=True))
    que_cuentan = [medidas(anual, ops=10) for anual in anuales]

    motor.responder([None, medidas(-50, ops=9), *que_cuentan, original and medidas(original)])
    resultado = robustez.spp(*motor.ensayo, len(anuales) + 2)
    assert repr(resultado) == repr({"ok": ok, "variantes": len(anuales), **cifras, "original": original})

    motor.responder([None, {}, *que_cuentan])
    resultado = robustez.montecarlo_precios(*motor.ensayo, len(anuales) + 2, base=original)
    assert repr(resultado) == repr({"ok": ok, "repeticiones": len(anuales), **cifras})


@pytest.mark.parametrize(
    ("x", "n"),
    [({"a": 10.0, "b": 20.0}, n) for n in (30, 8, 5, 0)] + [({"a": 10.0, "fijo": 0}, 120), ({}, 120)],
    ids=str,
)
def test_neighbours_come_first_then_mutants_then_the_original(motor, gemelo, x, n):
    motor.x = x
    robustez.spp(*motor.ensayo, n=n)
    assert motor.backtests == [(y, TA, TR) for y in [*llana.variantes(gemelo, motor, x, n), x]]


@pytest.mark.parametrize("ruido", [0, 0.1, 200])
def test_every_run_shakes_the_original_prices_of_every_market(motor, gemelo, ruido):
    motor.mercados = {
        "B": datos_de([100, 101, 0, -5, NAN, 99, 98], [NAN, 1.0, 2.0, 4.0, 9.0, NAN, 0.0]),
        "A": datos_de([50, 51, 52], [1.0, 2.0, -INF]),
        "sin ATR": datos_de([1, 2], [NAN, NAN]),
    }
    vistos = []

    def guion(x, a, z):
        vistos.append((dict(motor.cache), motor.memo | motor.ind | motor.memo_ind))
        motor.memo[1] = motor.ind[2] = motor.memo_ind[3] = "derived"

    motor.guion = guion
    lab, cfg, x, mb, ta, tr = motor.ensayo
    robustez.montecarlo_precios(lab, cfg, x, [*mb, "B"], ta, tr, 3, ruido)

    assert len(vistos) == 3
    for cache, derivado in vistos:
        assert derivado == {}
        for mercado, datos in motor.mercados.items():
            with np.errstate(all="ignore"):
                esperada = llana.velas_alteradas(gemelo, datos, ruido)
            pd.testing.assert_frame_equal(cache[mercado, "1h"], esperada, check_exact=True)


@pytest.mark.parametrize(
    ("estropear", "ruido", "error"),
    [
        (lambda motor: None, -1, ValueError),
        (lambda motor: setattr(motor.mercados["B"], "n", 9), 0.1, ValueError),
        (lambda motor: motor.responder([medidas(1), {"ops": 3}]), 0.1, KeyError),
        (lambda motor: motor.responder(map(sys.exit, [1])), 0.1, SystemExit),
    ],
    ids=["negative noise", "uneven series", "no annual return", "exit"],
)
def test_the_runner_is_restored_after_a_failure(motor, estropear, ruido, error):
    motor.mercados["B"] = datos_de([1, 2], [1.0, 1.0])
    motor.memo[1] = motor.ind[2] = motor.memo_ind[3] = "derived"
    estropear(motor)
    with pytest.raises(error):
        robustez.montecarlo_precios(*motor.ensayo, ruido=ruido)
    assert all(motor.cache[mercado, "1h"] is datos for mercado, datos in motor.mercados.items())
    assert motor.memo | motor.ind | motor.memo_ind == {}
