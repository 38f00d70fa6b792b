"""Generated bad input: a result or a clear error, never a crash, a hang or a damaged file."""

import json
from pathlib import Path
from types import SimpleNamespace

import numpy as np
import pandas as pd
import pytest
from hypothesis import given
from hypothesis import strategies as st

import cartera
import generador
import robustez
import sintetico
import tareas
from apoyo.cartera_llana import guardar_estrategias, series_inventadas
from apoyo.disparates import DISPARATES, JSON, NUMEROS, estropeados, sin_romperse

SERIES = series_inventadas(3, 300, semilla=1)
IDS = st.lists(st.sampled_from(list(SERIES)) | DISPARATES, max_size=5)
REGISTRO = sintetico.estrategia("A", "M")


def con_cambios(bueno: dict, valores=JSON):
    """A good record with some of its values replaced."""
    return st.dictionaries(st.sampled_from(list(bueno)), valores, max_size=2).map(lambda cambios: bueno | cambios)


@given(DISPARATES, DISPARATES)
def test_any_arguments(uno, otro):
    for operacion in (cartera.medidas, cartera.serie, cartera.construir):
        with sin_romperse(SystemExit):
            operacion(uno)
    for operacion in (cartera.pesos_de, cartera.combinar, cartera.valor):
        with sin_romperse():
            operacion(uno, otro)


@given(st.lists(st.floats(), max_size=12), st.integers(1, 3))
def test_any_returns(valores, columnas):
    json.dumps(cartera.medidas(valores * 10), allow_nan=False)
    tabla = pd.DataFrame(np.resize(valores, (len(valores), columnas)))
    assert cartera.combinar(tabla, "volatilidad")[1].sum() == pytest.approx(1)


@given(
    con_cambios(
        {"ids": list(SERIES), "obligatorias": [], "objetivo": "anual", "max_n": 3, "max_corr": 1, "pesos": "iguales"},
        DISPARATES | IDS,
    )
)
def test_any_request(monkeypatch, peticion):
    monkeypatch.setattr(cartera, "serie", lambda ident: (SERIES[ident], "2014-06-01"))
    with sin_romperse():
        assert cartera.construir(peticion)["texto"]


@st.composite
def series_raras(draw):
    dias = draw(st.lists(st.integers(15_900, 16_500) | st.sampled_from([-(10**12), 10**7]), max_size=6))
    indice = pd.DatetimeIndex(np.array(draw(st.sampled_from([[], ["NaT"]])) + sorted(dias), dtype="M8[D]"))
    return pd.Series([draw(st.floats()) for _ in indice], indice, dtype=float)


@given(st.tuples(series_raras() | DISPARATES, DISPARATES) | DISPARATES, st.sampled_from(["iguales", "volatilidad"]))
def test_any_series(monkeypatch, respuesta, pesos):
    monkeypatch.setattr(cartera, "serie", lambda ident: (SERIES[ident], "") if ident in SERIES else respuesta)
    assert cartera.construir({"ids": ["rara", *SERIES], "obligatorias": ["rara"], "pesos": pesos})["texto"]


@given(st.lists(st.tuples(st.none(), NUMEROS, NUMEROS) | DISPARATES, max_size=3), NUMEROS)
def test_any_backtest_leaves_the_cache_readable(monkeypatch, operaciones, ta):
    corredor = SimpleNamespace(correr=lambda *_: operaciones)
    cfg = dict.fromkeys(["tf", "lado", "tamano", "riesgo_pct"])
    monkeypatch.setattr(robustez, "cargar", lambda _: ({}, corredor, cfg, [], REGISTRO["gen"], (ta, 0, 10**15, 0)))
    generador.escribir(cartera.CACHE, {"B|": "ajena"})
    with sin_romperse():
        cartera.serie("A")
    assert generador.leer(cartera.CACHE, None)["B|"] == "ajena"


def test_any_cache():
    guardar_estrategias(1, 1, 500)
    cartera.serie("E0")
    buena = Path(cartera.CACHE).read_bytes()
    ((clave, entrada),) = json.loads(buena).items()
    caches = JSON | (JSON | con_cambios(entrada)).map(lambda rara: {clave: rara})

    @given(estropeados(buena) | caches.map(lambda cache: json.dumps(cache).encode()))
    def probar(contenido):
        Path(cartera.CACHE).write_bytes(contenido)
        with sin_romperse():
            cartera.serie("E0")

    probar()


@given(estropeados(json.dumps(REGISTRO).encode()), st.lists(con_cambios(REGISTRO), max_size=2), JSON)
def test_any_strategy_files(archivo, banco, resultado):
    sintetico.guardar_banco(banco)
    generador.escribir(generador.RESULTADOS, {"A": resultado})
    Path(generador.BASE, "archivo_probadas.jsonl").write_bytes(archivo)
    with sin_romperse():
        cartera.candidatas()


@given(estropeados(b'{"ids": ["A", "B"], "max_n": 3, "max_corr": 0.25}'))
def test_any_request_file(monkeypatch, datos, contenido):
    monkeypatch.setattr(tareas, "prioridad_baja", lambda: None)
    (datos / "peticion.json").write_bytes(contenido)
    generador.escribir(datos / "resultado.json", {"ok": False})
    with sin_romperse():
        cartera.tarea([str(datos / "peticion.json"), str(datos / "resultado.json")])
    assert generador.leer(datos / "resultado.json", None)["ok"] is False
