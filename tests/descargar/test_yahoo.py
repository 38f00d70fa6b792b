"""Yahoo's charts."""

import json

import pandas as pd
import pytest

import descargar
from apoyo.respuestas import grafico_de_yahoo

PRECIOS = ["open", "high", "low", "close"]


def grafico(tiempos=(1, 2), **cambios) -> bytes:
    columnas = {"open": [99, 0], "high": [101.5, 2], "low": [98.0, 1], "close": [100, 2], "volume": [7, 8.5]}
    return grafico_de_yahoo(list(tiempos), **(columnas | cambios))


@pytest.mark.parametrize(
    ("velas", "consulta", "archivo", "quedan"),
    [
        ("1d", "period1=1325376000&period2=1797595200&interval=1d&events=div,splits", "mercados/indice_Y-^X.csv", []),
        ("1h", "interval=60m&range=730d", "mercados/indice_^X.csv", ["0,vieja"]),
        ("5m", "interval=5m&range=60d", "minutos/indice_^X_5m.csv", ["0,vieja"]),
        ("1m", "interval=5m&range=60d", "minutos/indice_^X_5m.csv", ["0,vieja"]),
    ],
)
def test_daily_bars_replace_the_file_and_the_others_merge(servicio, reloj, datos, velas, consulta, archivo, quedan):
    (datos / archivo).write_text("0,vieja\n1,pisada\n")
    servicio.por_defecto = grafico()
    avisos = []
    assert descargar.yahoo("^X", "indice", velas, avisos.append) is True
    assert (servicio.pedidas, avisos) == ([f"/v8/finance/chart/^X?{consulta}"], [f"^X {velas}"])
    assert (datos / archivo).read_text().splitlines() == [*quedan, "1,99,101.5,98.0,100,7", "2,0,2,1,2,8.5"]


AJUSTADA = f"1,{99 * 0.98},{101.5 * 0.98},{98 * 0.98},{100 * 0.98},7"


@pytest.mark.parametrize(
    ("velas", "cambios", "filas"),
    [
        ("1d", {"adjclose": [98, 1]}, [AJUSTADA, "2,0.0,1.0,0.5,1.0,8.5"]),
        ("1d", {"adjclose": [98, None]}, [AJUSTADA]),
        ("1d", {"adjclose": [98, 0]}, [AJUSTADA]),
        ("1d", {"adjclose": [98]}, [AJUSTADA]),
        ("1d", {"adjclose": [98, 1], "close": [100, 0]}, [AJUSTADA]),
        ("1d", {"adjclose": [], "high": [None, 2]}, ["2,0,2,1,2,8.5"]),
        ("1h", {"adjclose": [98, 1], "low": [3]}, ["1,99,101.5,3,100,7"]),
        ("1h", {"volume": [None, 0.0]}, ["1,99,101.5,98.0,100,0", "2,0,2,1,2,0"]),
        ("1h", {"volume": None}, ["1,99,101.5,98.0,100,0", "2,0,2,1,2,0"]),
        ("1h", {"volume": [7]}, ["1,99,101.5,98.0,100,7"]),
        ("1h", {"tiempos": [5, 5]}, ["5,0,2,1,2,8.5"]),
    ],
)
def test_bars_become_rows(servicio, mercados, velas, cambios, filas):
    servicio.por_defecto = grafico(**cambios)
    assert descargar.yahoo("X", "etf", velas, print) is True
    [archivo] = mercados.iterdir()
    assert archivo.read_text().splitlines() == filas


@pytest.mark.parametrize(
    ("velas", "respuesta", "resultado"),
    [
        ("1h", 404, False),
        ("1h", 500, False),
        ("1d", grafico(open=[None, None]), False),
        ("1h", grafico(open=[None, None]), True),
        ("1d", b"<html>", json.JSONDecodeError),
        ("1d", b'{"chart": {"result": null}}', TypeError),
        ("1d", b'{"chart": {"result": [{"indicators": {"quote": [{}]}}]}}', KeyError),
        ("1h", grafico(tiempos=[1, None]), TypeError),
        ("1h", grafico(close=[1, "N/A"]), TypeError),
        ("1h", grafico(tiempos=[True, 2]), TypeError),
        ("1h", grafico(high=[True, 2]), TypeError),
        ("1h", grafico(volume=[7, False]), TypeError),
        ("1d", grafico(adjclose=[98, True]), TypeError),
    ],
)
def test_an_answer_without_good_bars_changes_no_row(servicio, esperas, mercados, velas, respuesta, resultado):
    ruta = mercados / ("etf_Y-X.csv" if velas == "1d" else "etf_X.csv")
    ruta.write_bytes(b"0,vieja\r\n")
    servicio.por_defecto = respuesta
    if isinstance(resultado, bool):
        assert descargar.yahoo("X", "etf", velas, print) is resultado
    else:
        with pytest.raises(resultado):
            descargar.yahoo("X", "etf", velas, print)
    assert ruta.read_bytes() == b"0,vieja\r\n"


@pytest.mark.parametrize(
    "muestra", ["daily_AAPL_split_dividend", "daily_MSFT_dividends", "daily_WSU.DE_null", "intraday_AAPL_1m_null"]
)
def test_real_charts(servicio, muestras, mercados, muestra):
    servicio.por_defecto = (muestras / f"yahoo/{muestra}.json").read_bytes()
    diario = muestra.startswith("daily")
    assert descargar.yahoo("X", "accion", "1d" if diario else "1h", print) is True

    [resultado] = json.loads(servicio.por_defecto)["chart"]["result"]
    tabla = pd.DataFrame(resultado["indicators"]["quote"][0], resultado["timestamp"], dtype=float)
    if diario:
        ajustados = pd.Series(resultado["indicators"]["adjclose"][0]["adjclose"], tabla.index, dtype=float)
        tabla[PRECIOS] = tabla[PRECIOS].mul(ajustados / tabla["close"], axis=0)
    esperadas = tabla.dropna(subset=PRECIOS).fillna(0)[[*PRECIOS, "volume"]].reset_index().to_numpy().tolist()
    [archivo] = mercados.iterdir()
    assert [list(map(float, fila)) for fila in descargar._leer(archivo).values()] == esperadas
