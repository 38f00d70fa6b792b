"""The greedy build and its result record, on series that are already in hand."""

import json
import re

import numpy as np
import pandas as pd
import pytest

import cartera
from apoyo import cartera_llana
from apoyo.cartera_llana import series_inventadas, sin_reloj

CORTE = "2015-06-30"
POCAS = "Hacen falta al menos dos estrategias con datos."


@pytest.fixture
def construir(monkeypatch):
    """Build from these series, by id. An error in the place of a series is raised when it is asked for."""

    def con(series, **peticion):
        def serie(ident):
            if isinstance(series[ident], BaseException):
                raise series[ident]
            return series[ident], CORTE

        monkeypatch.setattr(cartera, "serie", serie)
        return cartera.construir(p={"ids": list(series)} | peticion)

    return con


@pytest.fixture
def comparar(construir):
    """Build, and check every value, type and key order against the plain version."""

    def con(series, **peticion):
        resultado = construir(series, **peticion)
        llano = cartera_llana.construir(series, dict.fromkeys(series, CORTE), **peticion)
        assert sin_reloj(resultado) == llano
        assert json.dumps(sin_reloj(resultado)) == json.dumps(llano)
        return resultado

    return con


def ruido(semilla, desde="2020-01-06", hasta="2022-12-30", media=0.001) -> pd.Series:
    dias = pd.bdate_range(desde, hasta)
    valores = np.random.default_rng(semilla).normal(0, 0.01, len(dias))
    return pd.Series(valores - valores.mean() + media, dias)


@pytest.mark.parametrize("pesos", ["iguales", "volatilidad"])
@pytest.mark.parametrize("objetivo", cartera_llana.ETIQUETAS)
@pytest.mark.parametrize(
    ("dias", "peticion"),
    [(400, {}), (1500, {"max_n": 10, "max_corr": 0.2}), (640, {"max_n": 6, "obligatorias": ["plana", "E7"]})],
)
def test_the_whole_record_matches_pandas(comparar, objetivo, pesos, dias, peticion):
    series = series_inventadas(20, dias, semilla=dias)
    series["E3"].iloc[40] = np.nan
    series["E4"] = series["E4"].drop(series["E4"].index[50:70])
    series["plana"] = series["E1"] * 0
    comparar(series, objetivo=objetivo, pesos=pesos, **peticion)


def test_a_constant_gain_has_no_sharpe_no_daily_correlation_and_no_weight(comparar):
    series = {"fija": ruido(1) * 0 + 0.0003, "A": ruido(2)}
    resultado = comparar(series, obligatorias=["fija"], pesos="volatilidad")
    assert resultado["solas"]["fija"]["sharpe"] is None
    assert resultado["corr_diaria"]["fija"] == {"fija": 0, "A": 0}
    assert resultado["pesos"] == {"fija": 0, "A": 1}


def test_a_week_without_rows_returns_zero(comparar):
    comparar({"A": ruido(1, media=0.01).iloc[::15], "B": ruido(2, media=0.01).iloc[::15]})


def test_the_clock_and_the_objectives(construir, monkeypatch):
    series, horas = {"A": ruido(1), "B": ruido(2)}, iter([100.0, 102.46])
    with monkeypatch.context() as reloj:
        reloj.setattr("time.time", lambda: next(horas))
        resultado = construir(series)
    claves = list(resultado)
    assert (claves[1], claves[-2], resultado["segundos"]) == ("hora", "segundos", 2.5)
    assert re.fullmatch(r"\d\d/\d\d/\d{4} \d\d:\d\d", resultado["hora"])
    assert list(cartera.OBJETIVOS.items()) == list(cartera_llana.ETIQUETAS.items())


def test_the_time_unit_of_an_index_does_not_matter(construir):
    series = series_inventadas(4, 400, semilla=1)
    unidades = dict(zip(series, ["s", "ms", "us", "ns"], strict=True))
    mezcladas = {i: serie.set_axis(serie.index.as_unit(unidades[i])) for i, serie in series.items()}
    assert sin_reloj(construir(mezcladas)) == sin_reloj(construir(series))


@pytest.mark.parametrize(
    ("pedido", "cuantas"), [(None, 4), (0, 4), ("", 4), (1, 2), (-7, 2), (2.9, 2), ("3", 3), (15, 10), (10**30, 10)]
)
def test_the_size_limit(construir, pedido, cuantas):
    assert len(construir({f"E{i}": ruido(i) for i in range(14)}, max_n=pedido)["elegidas"]) == cuantas


@pytest.mark.parametrize(
    ("peticion", "usado"),
    [
        ({"objetivo": "ulcer", "max_corr": None, "pesos": ""}, ("sharpe", 0.5, "iguales")),
        ({"objetivo": ["anual"], "max_corr": 0, "pesos": None}, ("sharpe", 0.0, "iguales")),
        ({"objetivo": "anual", "max_corr": "0.25", "pesos": "x"}, ("anual", 0.25, "x")),
    ],
)
def test_defaults_and_conversions(construir, peticion, usado):
    resultado = construir({"A": ruido(1), "B": 3 * ruido(2)}, obligatorias=["A", "B"], **peticion)
    assert repr((resultado["objetivo"], resultado["max_corr"], resultado["pesos_modo"])) == repr(usado)
    assert resultado["pesos"] == {"A": 0.5, "B": 0.5}


@pytest.mark.parametrize(
    ("peticion", "error"),
    [([], AttributeError), ({"ids": 3}, TypeError), ({"ids": [[]]}, TypeError), ({"max_n": "x"}, ValueError)],
)
def test_a_request_that_cannot_be_read(peticion, error):
    with pytest.raises(error):
        cartera.construir(peticion)


def test_the_limit_is_held_against_the_rounded_weekly_correlation(comparar):
    series = {"A": ruido(1), "B": (ruido(1) + 2 * ruido(4)) / 3}
    exacta = ((1 + pd.DataFrame(series)).resample("W").prod() - 1).corr().at["A", "B"]
    redondeada = round(float(exacta), 3)
    assert redondeada < exacta
    assert len(comparar(series, max_corr=redondeada)["elegidas"]) == 2
    assert comparar(series, max_corr=redondeada - 0.0001)["texto"].startswith("1 estrategia · ")

    opuestas = {"A": ruido(1), "B": ruido(2) - ruido(1, media=0)}
    assert len(comparar(opuestas, max_corr=0)["elegidas"]) == 2


def test_a_lead_lost_in_rounding_is_a_tie_and_goes_to_the_earlier_column(comparar):
    a, b = ruido(1, media=0.0012), ruido(2)
    series = {"B": b, "B+": b + 1e-9, "A": a, "A+": a + 1e-9}
    assert comparar(series)["elegidas"] == ["A", "B"]
    assert comparar({"A": a, "A+": a + 1e-9}, max_corr=1)["elegidas"] == ["A"]


def test_strategies_without_the_measure(comparar):
    series = {"quieta": ruido(1) * 0, "parada": ruido(2) * 0}
    assert "Sharpe de la cartera None frente a None de la mejor sola (quieta)" in comparar(series)["texto"]
    series["mala"] = ruido(3, media=-0.002)
    assert comparar(series)["elegidas"] == ["mala"]
    assert comparar(series, obligatorias=["quieta"])["elegidas"] == ["quieta", "mala"]


def test_obligatory_strategies_face_no_test_and_count_once(construir):
    series = {"A": ruido(1), "copia": ruido(1), "mala": ruido(2, media=-0.01), "rota": OSError(), "B": ruido(3)}
    resultado = construir(series, max_n=2, obligatorias=["mala", "rota", "copia", "mala", "ajena", "A"])
    assert [paso["entra"] for paso in resultado["pasos"]] == ["mala, copia, A"]
    assert resultado["pesos"] == dict.fromkeys(["mala", "copia", "A"], 0.3333)
    assert sin_reloj(construir(series, obligatorias=["rota"])) == sin_reloj(construir(series))


def test_a_strategy_that_fails_costs_only_itself(construir):
    buena = ruido(1)
    series = {
        "perdida": SystemExit("No encuentro perdida"),
        "A": buena,
        "cortada": KeyboardInterrupt(),
        "larga": ValueError("ñ" * 500),
        "vacía": buena[:0],
        "al revés": buena[::-1],
        "sin fechas": buena.reset_index(drop=True),
        "B": ruido(2),
    }
    resultado = construir(series, ids=["B", *series, "A"])
    assert list(resultado["solas"]) == list(resultado["cortes"]) == ["B", "A"]
    assert list(resultado["errores"].items()) == [
        ("perdida", "SystemExit('No encuentro perdida')"),
        ("cortada", "KeyboardInterrupt()"),
        ("larga", "ValueError('" + "ñ" * 148),
        ("vacía", "ValueError('la serie no tiene ningún día')"),
        ("al revés", "ValueError('la serie no tiene un valor por día, en orden')"),
        ("sin fechas", "TypeError('el índice de la serie no es de fechas')"),
    ]


def test_too_few_series(construir):
    assert list(cartera.construir({}).items()) == [("ok", False), ("texto", POCAS), ("errores", {})]
    resultado = construir({"A": ruido(1), "B": OSError()}, ids=["A", "B", "A"])
    assert resultado == {"ok": False, "texto": POCAS, "errores": {"B": "OSError()"}}


@pytest.mark.parametrize(("desde", "basta"), [("2022-09-01", True), ("2022-09-02", False), ("2023-05-02", False)])
def test_the_common_period_needs_120_days(construir, desde, basta):
    resultado = construir({"A": ruido(1, hasta="2022-12-30"), "B": ruido(2, desde, "2024-01-01")})
    assert resultado["ok"] is basta
    assert (resultado["texto"] == f"El periodo común es demasiado corto ({desde} → 2022-12-30).") is not basta
