"""Generated bad input: a result or a clear error, and never a damaged market file."""

import http.client
import itertools
import lzma
import zipfile
import zlib

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import descargar
import tareas
from apoyo.disparates import DISPARATES, JSON, NUMEROS, TEXTOS, estropeados, sin_romperse
from apoyo.respuestas import grafico_de_yahoo, trozo_de_dukascopy, zip_de

GUARDADO = b"1451606400,1.5,2,1,2,0\r\n1451610000,2,3,1,2,7.25\r\n"
TROZO = trozo_de_dukascopy([(7200, 1, 2, 3, 4, 5.0), (10800, 1, 2, 3, 4, 5.0)])
MIEMBRO = b"open_time,open\n1451613600000,1,2,3,4,5,6\n1451617200000000,1,2,3,4,5,6\n"
GRAFICO = grafico_de_yahoo([7, 8], [1, 2], open=[1, 2.5], high=[3, 4], low=[1, None], close=[2, 3], volume=[0, 9])
BAJAR = descargar.bajar  # the real one
ERRORES_DE_FORMATO = (lzma.LZMAError, zipfile.BadZipFile, zlib.error, EOFError, NotImplementedError)


@pytest.fixture(autouse=True)
def contestar(monkeypatch, reloj, mercados):
    """Sets the answer to every fetch. The date keeps the histories short."""
    reloj("2016-02-10")
    monkeypatch.chdir(mercados)
    monkeypatch.setattr(tareas, "prioridad_baja", lambda: None)

    def poner(cuerpo):
        monkeypatch.setattr(descargar, "bajar", lambda *_, **__: cuerpo)

    poner(b"")
    return poner


def o_disparate(*buenos):
    return st.sampled_from(buenos) | DISPARATES


def avisar_mal(_):
    raise ValueError


# Centuries are valid, but make long runs.
ANOS = o_disparate(0.01).filter(lambda anos: not isinstance(anos, int | float) or not 1 < anos < 3000)
SIM, CLASE, VELAS, AVISO = o_disparate("X"), o_disparate("etf"), o_disparate("1h", "1d"), o_disparate(len, avisar_mal)
RUTA = st.sampled_from(["a.csv", "", ".", "no/hay.csv", "\0", "\ud800", None, 3.5])
FILAS = st.dictionaries(NUMEROS, st.lists(DISPARATES, max_size=3), max_size=3) | DISPARATES
TROZOS = st.lists(st.tuples(o_disparate("2016-01"), TEXTOS, NUMEROS), max_size=3) | DISPARATES
MES = st.tuples(NUMEROS, NUMEROS) | DISPARATES
OPERACIONES = {
    "id_valido": [DISPARATES],
    "buscar": [o_disparate("oro"), DISPARATES],
    "_leer": [RUTA],
    "_vacios": [RUTA],
    "guardar": [RUTA, FILAS],
    "meses": [MES, MES],
    "_duka_lote": [RUTA, FILAS, TROZOS, AVISO, DISPARATES],
    "duka_horas": [SIM, CLASE, AVISO],
    "duka_minutos": [SIM, CLASE, ANOS, AVISO],
    "binance": [SIM, VELAS, ANOS, AVISO],
    "yahoo": [SIM, CLASE, VELAS, AVISO],
    "tarea": [st.tuples(o_disparate("duka:etf:X:1m"), ANOS) | DISPARATES],
}


@pytest.mark.parametrize("nombre", OPERACIONES)
@settings(max_examples=60)
@given(azar=st.data())
def test_bad_arguments(contestar, nombre, azar):
    contestar(azar.draw(st.sampled_from([b"", None, TROZO])))
    with sin_romperse(*ERRORES_DE_FORMATO):
        resultado = getattr(descargar, nombre)(*map(azar.draw, OPERACIONES[nombre]))
        if nombre == "meses":
            list(itertools.islice(resultado, 20))


@given(o_disparate("http://127.0.0.1:9/", "http://127.0.0.1:x", "http://[", "http://127.0.0.1:9/ñ"), st.data())
def test_bad_arguments_of_the_fetch(esperas, url, azar):
    intentos = azar.draw(st.sampled_from([-(2**63), 0, 2, 10**400, 1.5, "2", None]))
    with sin_romperse(http.client.InvalidURL):
        assert BAJAR(url, intentos, azar.draw(DISPARATES), azar.draw(DISPARATES)) is None


@pytest.mark.parametrize(
    ("trabajo", "args", "respuestas"),
    [
        ("duka_horas", ("X", "cripto"), estropeados(TROZO) | st.binary().map(lambda b: lzma.compress(b, preset=0))),
        ("binance", ("X", "1h", 0), estropeados(zip_de(MIEMBRO)) | estropeados(MIEMBRO).map(zip_de)),
        ("yahoo", ("X", "cripto", "1h"), estropeados(GRAFICO)),
        (
            "yahoo",
            ("X", "cripto", "1d"),
            st.builds(
                grafico_de_yahoo,
                st.just([1]),
                JSON,
                **dict.fromkeys(["open", "high", "low", "close", "volume"], st.just([1]) | JSON),
            ),
        ),
    ],
)
@given(azar=st.data())
def test_bad_answers_leave_files_of_whole_rows(contestar, mercados, trabajo, args, respuestas, azar):
    (mercados / "cripto_X.csv").write_bytes(GUARDADO)
    contestar(azar.draw(respuestas))
    por_cifrado = [RuntimeError] if trabajo == "binance" else []  # what `zipfile` makes of one flipped bit
    with sin_romperse(*ERRORES_DE_FORMATO, *por_cifrado):
        getattr(descargar, trabajo)(*args, len)
    assert {1451606400, 1451610000} <= descargar._leer(mercados / "cripto_X.csv").keys()
    assert all(len(fila) == 6 for ruta in mercados.glob("*.csv") for fila in descargar._leer(ruta).values())


@given(estropeados(GUARDADO), estropeados(b'["2016-01", 7, "\\ud800"]'), estropeados(b'{"otro": {}}'))
def test_bad_files_lose_no_row(contestar, datos, mercados, historia, vacios, fuentes):
    ruta = mercados / "etf_X.csv"
    ruta.write_bytes(historia)
    (mercados / "etf_X.csv.vacios").write_bytes(vacios)
    (datos / "fuentes_datos.json").write_bytes(fuentes)
    antes = None
    with sin_romperse():
        antes = descargar._leer(ruta)
        descargar.duka_horas("X", "etf", len)
    assert ruta.read_bytes() == historia or descargar._leer(ruta) == antes


@given(estropeados(b'[{"symbol": "OROEUR"}]') | estropeados(b'{"quotes": [{"quoteType": "ETF", "symbol": "A"}]}'))
def test_no_answer_fails_a_search(contestar, monkeypatch, respuesta):
    monkeypatch.setattr(descargar, "_BINANCE", {"t": 0, "lista": []})
    contestar(respuesta)
    assert descargar.buscar("oro", ())[0]["sim"] == "XAUUSD"
