"""Daily series and their cache."""

import json
import math
import os
from pathlib import Path

import pandas as pd
import pytest

import cartera
import generador
import robustez
import sintetico
from apoyo import cartera_llana


def ns(instante: str) -> int:
    return pd.Timestamp(instante, tz="UTC").value


@pytest.fixture
def con_cierres(monkeypatch):
    """Make every backtest give these (instant, return) closes, between a Saturday and a Tuesday."""

    def poner(cierres, limites=("2024-01-06 10:00", "2024-01-10 23:59", "2024-01-16 12:00", "2024-02-01")):
        class Corredor:
            def correr(self, *_):
                return ((None, ns(instante), rendimiento) for instante, rendimiento in cierres)

        cfg = dict.fromkeys(["tf", "lado", "tamano", "riesgo_pct"])
        cargada = ({}, Corredor(), cfg, [], sintetico.estrategia("A", "M")["gen"], [*map(ns, limites)])
        monkeypatch.setattr(robustez, "cargar", lambda _: cargada)

    return poner


@pytest.fixture
def backtests(monkeypatch) -> list:
    """The time range of each real backtest."""
    tramos, correr = [], generador.L.Laboratorio.correr
    monkeypatch.setattr(generador.L.Laboratorio, "correr", lambda *args: tramos.append(args[3:]) or correr(*args))
    return tramos


def leer_cache() -> dict:
    return json.loads(Path(cartera.CACHE).read_text())


def test_trades_compound_on_the_utc_day_of_their_close(con_cierres):
    con_cierres(
        [
            ("2024-01-09 00:00", 0.1),
            ("2024-01-08 23:59:59.999999999", -1.5),
            ("2024-01-09 23:00", -0.1),
            ("2024-01-13 03:30", 0.02),  # a Saturday
            ("2024-01-18 01:00", 0.03),  # beyond the period
        ]
    )
    serie, corte = cartera.serie(ident="A")

    filas = {8: -0.99, 9: -0.01, 10: 0, 11: 0, 12: 0, 13: 0.02, 15: 0, 16: 0, 18: 0.03}
    dias = pd.date_range("2024-01-01", "2024-01-31")[[dia - 1 for dia in filas]]
    pd.testing.assert_series_equal(serie, pd.Series(list(filas.values()), dias), rtol=1e-13, atol=0)
    assert corte == "2024-01-10"

    (entrada,) = leer_cache().values()
    sumas = {"2024-01-09": 0.99, "2024-01-08": 0.01, "2024-01-13": 1.02, "2024-01-18": 1.03}
    sumas = {dia: pytest.approx(math.log(factor), rel=1e-13) for dia, factor in sumas.items()}
    assert list(entrada.items()) == [
        ("desde", "2024-01-06"),
        ("hasta", "2024-01-16"),
        ("dias", sumas),
        ("corte", corte),
    ]
    assert list(entrada["dias"]) == list(sumas)


@pytest.mark.parametrize(
    ("desde", "hasta"), [("1969-12-24 23:00", "1970-01-11 05:00"), ("2024-03-05", "2024-03-04")], ids=["1969", "empty"]
)
def test_without_trades_every_business_day_is_zero(con_cierres, desde, hasta):
    con_cierres([], (desde, desde, hasta, hasta))
    serie, _ = cartera.serie("A")
    pd.testing.assert_series_equal(serie, pd.Series(0.0, pd.bdate_range(desde, hasta)), check_freq=False)


def test_a_nan_return_blanks_its_day_alone_however_it_is_stored(con_cierres):
    con_cierres([("2024-01-08", 0.5), ("2024-01-08", math.nan), ("2024-01-09", 0.25)])
    assert list(cartera.serie("A")[0][:2]) == pytest.approx([0, 0.25])
    cache = Path(cartera.CACHE)
    assert '"2024-01-08": NaN' in cache.read_text()
    cache.write_text(cache.read_text().replace("NaN", "null"))
    assert list(cartera.serie("A")[0][:2]) == pytest.approx([0, 0.25])


def test_the_backtest_stops_at_the_reserve_and_runs_only_once(backtests, monkeypatch):
    cartera_llana.guardar_estrategias(1, 1, 3000)
    serie, corte = cartera.serie("E0")
    *_, genoma, (ta, _, tr, _) = robustez.cargar("E0")
    assert list(leer_cache()) == [f"E0|{generador.clave(genoma)}|{ta}|{tr}"]
    llana, corte_llano = cartera_llana.serie("E0", cartera.CACHE)
    pd.testing.assert_series_equal(serie, llana, check_freq=False, rtol=1e-14, atol=0)
    assert serie.any()

    monkeypatch.delattr(generador, "escribir")
    repetida, corte_repetido = cartera.serie("E0")
    assert repetida.equals(serie)
    assert corte == corte_repetido == corte_llano
    assert backtests == [(ta, tr)]


def test_a_new_genome_or_new_data_replace_only_that_strategys_entry(backtests):
    sintetico.guardar_mercado("forex_M", sintetico.velas(2000, 1))
    sintetico.guardar_banco([sintetico.estrategia("A7", "M"), sintetico.estrategia("A70", "M")])
    primera, _ = cartera.serie("A7")
    cartera.serie("A70")
    _, ajena = leer_cache().items()

    sintetico.guardar_banco([sintetico.estrategia("A7", "M", p=(5, 20))])
    assert not cartera.serie("A7")[0].equals(primera)
    sintetico.guardar_mercado("forex_M", sintetico.velas(2500, 1))
    assert len(cartera.serie("A7")[0]) > len(primera)

    conservada, _ = leer_cache().items()
    assert conservada == ajena
    assert len(backtests) == 4


def test_the_folder_is_made_only_when_there_is_something_to_write(monkeypatch):
    cartera_llana.guardar_estrategias(1, 1, 1000)
    with pytest.raises(SystemExit, match=r"^No encuentro X$"):
        cartera.serie("X")
    assert not os.path.exists(cartera.CARPETA)

    monkeypatch.setattr(generador, "escribir", lambda ruta, _: Path(ruta).touch())  # one that makes no folders
    cartera.serie("E0")
    assert os.listdir(cartera.CARPETA) == ["series_cache.json"]
