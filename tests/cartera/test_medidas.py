"""Measures, weights and mixes of returns."""

import numpy as np
import pandas as pd
import pytest

import cartera
from apoyo import cartera_llana

NAN = float("nan")
SIN_MEDIDAS = dict.fromkeys(cartera_llana.CLAVES)


@pytest.mark.parametrize(
    ("rendimientos", "esperadas"),
    [
        pytest.param([], SIN_MEDIDAS, id="empty"),
        pytest.param([0.01, -0.01] * 9 + [0.02], SIN_MEDIDAS, id="19 days"),
        pytest.param([0] * 20, dict.fromkeys(SIN_MEDIDAS, 0.0) | {"sharpe": None}, id="flat"),
        pytest.param([-0.1] + [0.01] * 30, {"caida": -10.0}, id="the starting capital is a peak"),
        pytest.param([0.1, -0.005] + [0] * 250, {"anual": 9.45, "caida": -0.5, "ret_dd": 9.45}, id="a small fall"),
        pytest.param(
            [0.001] * 252,
            {"anual": 28.64, "sharpe": None, "estabilidad": 1.0, "ulcer": 0.0, "volatilidad": 0.0},
            id="a constant gain has no deviation",
        ),
        pytest.param([-0.003] * 100, {"sharpe": None, "estabilidad": -1.0}, id="a constant loss"),
        pytest.param([0.01] * 30 + [None], SIN_MEDIDAS | {"estabilidad": 0.0}, id="a missing value"),
        pytest.param([0.01] * 30 + [-1], {"anual": -100.0, "caida": -100.0, "estabilidad": None}, id="ruin"),
        pytest.param([0.01] * 30 + [-1.5], {"anual": None, "caida": -150.0, "estabilidad": 0.0}, id="debt"),
    ],
)
def test_worked_measures(rendimientos, esperadas):
    medidas = cartera.medidas(r=rendimientos)
    assert list(medidas) == cartera_llana.CLAVES
    assert {clave: medidas[clave] for clave in esperadas} == esperadas


def test_measures_agree_with_numpy():
    rng = np.random.default_rng(1)
    for caso in range(400):
        r = rng.normal(0.0004, 10 ** rng.uniform(-4, -0.5), rng.integers(20, 1500))
        if caso % 4 == 0:
            r[rng.choice([0, len(r) // 2, -1])] = rng.choice([-1, -2, np.inf, -np.inf, NAN])
        assert cartera.medidas(pd.Series(r)) == cartera_llana.medidas(r), caso


@pytest.mark.parametrize(
    ("columnas", "modo", "pesos"),
    [
        pytest.param([[0.01, -0.01] * 5, [0.02, -0.02] * 5], "volatilidad", [2 / 3, 1 / 3], id="inverse"),
        pytest.param([[0.003] * 10, [0.02, -0.02] * 5, [0] * 10], "volatilidad", [0, 1, 0], id="flat gets nothing"),
        pytest.param([[0.003] * 10, [0] * 10], "volatilidad", [0.5, 0.5], id="all flat"),
        pytest.param(
            [[-1, 0, 1, NAN, NAN], [-3, -3, 0, 3, 3], [NAN] * 4 + [1], [NAN] * 5],
            "volatilidad",
            [0.75, 0.25, 0, 0],
            id="sample deviation of what is there",
        ),
        *[([[1, 2], [1, 9], [0, 0]], modo, [1 / 3] * 3) for modo in ("iguales", "", None, "Volatilidad")],
    ],
)
def test_weights(columnas, modo, pesos):
    tabla = pd.DataFrame(dict(zip("zyxw", columnas, strict=False)))
    esperados = pd.Series(pesos, tabla.columns, dtype=float)
    pd.testing.assert_series_equal(cartera.pesos_de(df=tabla, modo=modo), esperados, rtol=1e-14, atol=0)


@pytest.mark.parametrize("tipo", ["float64", "Float64"])
def test_a_missing_cell_counts_as_zero_in_a_mix(tipo):
    dias = pd.date_range("2024-01-01", periods=3)
    tabla = pd.DataFrame({"b": [0.5, NAN, NAN], "a": [0.25, -0.5, NAN]}, dias, dtype=tipo)
    conjunta, pesos = cartera.combinar(df=tabla, modo="iguales")
    pd.testing.assert_series_equal(conjunta, pd.Series([0.375, -0.25, 0.0], dias))
    assert list(pesos.items()) == [("b", 0.5), ("a", 0.5)]


def test_what_cannot_be_measured_or_weighed():
    with pytest.raises(ValueError, match="could not convert"):
        cartera.medidas(["uno"] * 30)
    for operacion in (cartera.pesos_de, cartera.combinar):
        with pytest.raises(ZeroDivisionError):
            operacion(pd.DataFrame(index=[1, 2]), "volatilidad")


def test_a_missing_measure_ranks_last():
    medidas = {"sharpe": None, "anual": 0, "ret_dd": 1.25}
    valores = [cartera.valor(m=medidas, objetivo=objetivo) for objetivo in [*medidas, "estabilidad"]]
    assert repr(valores) == repr([-1e9, 0.0, 1.25, -1e9])
