"""Dukascopy's pieces: decoding, rounds, saves, and which ones a run asks for."""

import datetime as dt
import json
import lzma
import math
import threading
import time
from collections import Counter

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import descargar
from apoyo import descarga_llana
from apoyo.respuestas import camino_de_dukascopy, trozo_de_dukascopy

pytestmark = pytest.mark.usefixtures("reloj")

UNA_VELA = trozo_de_dukascopy([(0, 1, 2, 3, 4, 5.0)])


def instante(fecha: str) -> int:
    return int(dt.datetime.fromisoformat(fecha).replace(tzinfo=dt.UTC).timestamp())


def camino(clave: str) -> str:
    return camino_de_dukascopy("EURUSD", *map(int, clave.split("-")))


def trozos(cuantos: int, servidor: str = "") -> list[tuple]:
    return [(f"t{n:02}", f"{servidor}/{n}", n * 100) for n in range(cuantos)]


@pytest.fixture
def ruta(mercados):
    return mercados / "forex_EURUSD.csv"


def vacios_de(ruta) -> str:
    return ruta.with_suffix(".csv.vacios").read_text()


def test_records_become_rows(servicio, ruta):
    registros = [(60, 10, -11, 9, 2**31 - 1, 2.675), (-60, 1, 2, 3, 4, 0.125), (0, 1, 2, 3, 4, 0.001)]
    sin_volumen = [(120, 1, 1, 1, 1, volumen) for volumen in (0, -1, math.nan)]
    servicio.respuestas = {
        "/0": trozo_de_dukascopy(registros + sin_volumen, sobra=b"\1" * 23, formato=lzma.FORMAT_XZ),
        "/1": trozo_de_dukascopy(sin_volumen),
    }
    filas = {60: ["60", "pisada"], 61: ["61", "1.50"]}
    assert descargar._duka_lote(ruta, filas, trozos(3, servicio.direccion), print, "") == 0
    assert ruta.read_bytes() == b"-60,1,4,3,2,0.12\r\n0,1,4,3,2,0.0\r\n60,10,2147483647,9,-11,2.67\r\n61,1.50\r\n"
    assert (filas[60], len(filas)) == ([60, 10, 2**31 - 1, 9, -11, 2.67], 4)
    assert vacios_de(ruta) == '["t02"]'


PRECIO = st.integers(-(2**31), 2**31 - 1)
REGISTROS = st.lists(st.tuples(st.integers(0, 20), PRECIO, PRECIO, PRECIO, PRECIO, st.floats(width=32)), max_size=6)


@settings(max_examples=40)
@given(st.lists(REGISTROS, max_size=30), st.sets(st.integers(0, 3000), min_size=1), st.randoms())
def test_pieces_in_any_order_give_the_file_of_the_plain_version(mercados, monkeypatch, contenidos, guardadas, azar):
    lista = trozos(len(contenidos))
    cuerpos = {url: trozo_de_dukascopy(registros) for (_, url, _), registros in zip(lista, contenidos, strict=True)}
    azar.shuffle(lista)
    monkeypatch.setattr(descargar, "bajar", lambda url, **_: cuerpos[url])
    nuestras, llanas = ({t: [str(t), "guardada"] for t in guardadas} for _ in range(2))
    descargar._duka_lote(mercados / "a.csv", nuestras, lista, len, "")
    descarga_llana.bajar_trozos(mercados / "b.csv", llanas, lista, cuerpos.get)
    assert nuestras == llanas
    assert (mercados / "a.csv").read_bytes() == (mercados / "b.csv").read_bytes()


@pytest.mark.parametrize(("clave", "esperado"), [("2019-02", "h1"), ("2019-02-04", "m1")])
def test_real_pieces(servicio, muestras, reloj, datos, clave, esperado):
    reloj("2019-02-05 12:00")
    real = muestras / "dukascopy" / camino(clave).removeprefix("/datafeed/")
    servicio.respuestas[camino(clave)] = real.read_bytes()
    assert descargar.duka_horas("EURUSD", "forex", print) is True
    assert descargar.duka_minutos("EURUSD", "forex", 0.01, print) is True

    [archivo] = datos.glob("*/*.csv")
    inicio = instante((clave + "-01")[:10])
    registros = json.loads((muestras / f"dukascopy/expected/EURUSD-{esperado}-raw.json").read_text())
    assert archivo.read_text().splitlines() == [
        f"{inicio + t},{apertura},{maximo},{minimo},{cierre},{round(float(volumen), 2)}"
        for t, apertura, cierre, minimo, maximo, volumen in registros
        if volumen > 0
    ]


def test_three_rounds(servicio, esperas, ruta):
    servicio.respuestas = {"/0": UNA_VELA, "/1": [503] * 3 + [UNA_VELA], "/2": [None] * 6 + [404], "/3": 500}
    avisos = []
    assert descargar._duka_lote(ruta, {}, trozos(4, servicio.direccion), avisos.append, "X") == 1
    assert avisos == ["X · 1 de 4", "X · 2 de 4 · reintentando 3", "X · 3 de 4 · reintentando 2"]
    assert Counter(servicio.pedidas) == {"/0": 1, "/1": 4, "/2": 7, "/3": 9}
    assert Counter(esperas) == {3: 6, 6: 6, 9: 6}
    assert (list(descargar._leer(ruta)), vacios_de(ruta)) == ([0, 100], '["t02"]')


def test_rounds_fetch_four_two_and_one_at_a_time(monkeypatch, ruta):
    barreras = [threading.Barrier(n, timeout=30) for n in (4, 2, 1)]
    hilos = [set(), set(), set()]
    rondas = Counter()

    def bajar(url, **opciones):
        assert opciones == {"intentos": 3, "espera": 3, "tiempo": 40}
        hilos[rondas[url]].add(threading.get_ident())
        barreras[rondas[url]].wait()
        rondas[url] += 1

    monkeypatch.setattr(descargar, "bajar", bajar)
    assert descargar._duka_lote(ruta, {}, trozos(8), print, "") == 8
    assert list(map(len, hilos)) == [4, 2, 1]
    assert (ruta.exists(), vacios_de(ruta)) == (False, "[]")


def test_a_stalled_piece_holds_up_no_save(servicio, ruta):
    liberar, guardadas = threading.Event(), []
    servicio.por_defecto = UNA_VELA
    servicio.respuestas["/0"] = lambda _: UNA_VELA if liberar.wait(30) else 404

    def aviso(texto):
        guardadas.append(len(descargar._leer(ruta)))
        if texto == " · 25 de 26":
            liberar.set()

    assert descargar._duka_lote(ruta, {}, trozos(26, servicio.direccion), aviso, "") == 0
    assert guardadas == [0] * 12 + [12] * 12 + [24] * 2
    assert len(descargar._leer(ruta)) == 26


def test_the_slow_notice_follows_the_last_twelve_fetches(monkeypatch, ruta):
    """Only the last round is answered, so its one thread takes these times in order."""
    segundos = [6, 6, 6.25, *[6] * 11, 6, 0]
    propio, rondas, avisos = threading.local(), Counter(), []
    monkeypatch.setattr(time, "time", lambda: getattr(propio, "hora", 0))

    def bajar(url, **_):
        rondas[url] += 1
        propio.hora = time.time() + (segundos.pop(0) if rondas[url] == 3 else 6)
        return b"" if rondas[url] == 3 else None

    monkeypatch.setattr(descargar, "bajar", bajar)
    descargar._duka_lote(ruta, {}, trozos(16), avisos.append, "X")
    assert [n for n, texto in enumerate(avisos, 1) if "lento" in texto] == list(range(3, 15))
    assert avisos[2] == "X · 3 de 16 · el servidor de Dukascopy va lento hoy · reintentando 16"


@pytest.mark.parametrize("fallo", [lzma.LZMAError, KeyboardInterrupt])
def test_an_error_saves_what_was_merged_and_cancels_the_rest(monkeypatch, ruta, fallo):
    dos_hechos, pedidas = threading.Event(), []

    def bajar(url, **_):
        pedidas.append(url)
        if url in ("/0", "/1"):
            return UNA_VELA if url == "/0" else b""
        dos_hechos.wait(30)
        if url != "/2":
            return time.sleep(0.05)
        if fallo is KeyboardInterrupt:
            raise fallo
        return b"esto no es LZMA"

    monkeypatch.setattr(descargar, "bajar", bajar)
    with pytest.raises(fallo):
        descargar._duka_lote(ruta, {}, trozos(500), lambda texto: " 2 de" in texto and dos_hechos.set(), "")
    assert (ruta.read_bytes(), vacios_de(ruta)) == (b"0,1,4,3,2,5.0\r\n", '["t01"]')
    assert len(pedidas) < 500


def test_a_list_that_cannot_be_written_is_no_error(servicio, ruta):
    ruta.with_suffix(".csv.vacios").mkdir()
    assert descargar._duka_lote(ruta, {1: [1, 2]}, trozos(1, servicio.direccion), print, "") == 0
    assert ruta.read_bytes() == b"1,2\r\n"


@pytest.mark.parametrize(
    ("ahora", "mes", "dia"), [("00:00:00", "2026-10", "2026-11-29"), ("00:00:01", "2026-11", "2026-11-30")]
)
def test_a_404_is_final_only_a_week_after_its_period(servicio, reloj, mercados, minutos, ahora, mes, dia):
    reloj(f"2026-12-08 {ahora}")
    descargar.duka_horas("EURUSD", "forex", print)
    descargar.duka_minutos("EURUSD", "cripto", 0.03, print)
    assert json.loads(vacios_de(mercados / "forex_EURUSD.csv"))[-1] == mes
    assert json.loads(vacios_de(minutos / "cripto_EURUSD_1m.csv"))[-1] == dia


def sembrar(ruta, dias: list[str], vacios: list[str]):
    ruta.write_text("".join(f"{instante(dia)},1,1,1,1,1\n" for dia in dias))
    ruta.with_suffix(".csv.vacios").write_text(json.dumps(vacios))


@pytest.mark.parametrize(
    ("ahora", "guardados", "vacios", "pedidos"),
    [
        (("2016-06-10",), [], [], [1, 2, 3, 4, 5, 6]),
        (("2016-06-10",), ["2016-01-31 23:00", "2016-03-01", "2016-04-05"], [], [2, 4, 5, 6]),
        (("2016-06-10",), ["2016-04-05"], ["2016-01", "2016-04", "2016-06"], [2, 3, 5, 6]),
        (("2016-02-10",), ["2016-01-05", "2016-02-05", "2016-03-05"], [], [2]),
        (("2016-01-31 23:30", "ESTE-1"), ["2016-01-31 22:00"], [], [1, 2]),
    ],
)
def test_which_months_are_asked(servicio, reloj, ruta, ahora, guardados, vacios, pedidos):
    reloj(*ahora)
    sembrar(ruta, guardados, vacios)
    servicio.por_defecto = UNA_VELA
    assert descargar.duka_horas("EURUSD", "forex", print) is True
    assert sorted(servicio.pedidas) == [camino(f"2016-{mes}") for mes in pedidos]
    assert set(descargar._leer(ruta)) == set(map(instante, guardados + [f"2016-{mes:02}-01" for mes in pedidos]))
    assert json.loads(vacios_de(ruta)) == vacios


@pytest.mark.parametrize(
    ("clase", "anos", "guardados", "vacios", "pedidos"),
    [
        ("forex", 0.0219, [], [], [11, 14, 15, 16, 17]),
        ("cripto", 0.022, [], [], [10, 11, 12, 13, 14, 15, 16, 17]),
        ("forex", 0.02, ["2026-12-14 23:59", "2026-12-16"], [], [11, 15, 16, 17]),
        ("forex", 0.02, ["2026-12-16"], ["2026-12-11", "2026-12-16"], [14, 15, 17]),
        ("forex", 0.002, [], [], []),
        ("forex", -1, [], [], []),
    ],
)
def test_which_days_are_asked(servicio, minutos, clase, anos, guardados, vacios, pedidos):
    sembrar(minutos / f"{clase}_EURUSD_1m.csv", guardados, vacios)
    assert descargar.duka_minutos("EURUSD", clase, anos, print) is True
    assert sorted(servicio.pedidas) == [camino(f"2026-12-{dia}") for dia in pedidos]


@pytest.mark.parametrize(
    ("trabajo", "args", "caida", "ultima", "progreso", "unidad"),
    [
        ("duka_horas", (), "2025-03", "2026-12", "EURUSD 1 h · meses · 131 de 132", "meses"),
        ("duka_minutos", (0.02,), "2026-12-14", "2026-12-17", "EURUSD 1 min · días · 4 de 5", "días"),
    ],
)
def test_the_next_run_asks_for_what_is_missing(servicio, esperas, trabajo, args, caida, ultima, progreso, unidad):
    servicio.por_defecto = UNA_VELA
    servicio.respuestas[camino(caida)] = [500] * 9 + [UNA_VELA]
    avisos = []
    resultado = getattr(descargar, trabajo)("EURUSD", "forex", *args, avisos.append)
    assert resultado == f"faltan 1 {unidad} (Dukascopy no respondió): vuelve a pulsar «Descargar» y se completan"
    assert avisos[-1] == progreso

    servicio.pedidas.clear()
    assert getattr(descargar, trabajo)("EURUSD", "forex", *args, print) is True
    assert sorted(servicio.pedidas) == [camino(caida), camino(ultima)]


@pytest.mark.parametrize(
    ("trabajo", "args", "archivo", "a_medias", "ultima", "fallo"),
    [
        ("duka_horas", (), "mercados/forex_EURUSD.csv", "2025-03", "2026-12", 500),
        ("duka_horas", (), "mercados/forex_EURUSD.csv", "2026-11", "2026-12", 404),
        ("duka_minutos", (0.02,), "minutos/forex_EURUSD_1m.csv", "2026-12-02", "2026-12-03", 500),
    ],
)
def test_a_half_stored_piece_is_asked_until_it_comes(
    servicio, esperas, reloj, datos, trabajo, args, archivo, a_medias, ultima, fallo
):
    """Even though the run in which it failed stored later rows."""
    reloj("2026-12-04 12:00")
    inicio = (a_medias + "-01")[:10]
    sembrar(datos / archivo, [f"{inicio} 01:00"], [])
    servicio.por_defecto = UNA_VELA
    for respuesta, pedidas in [(fallo, None), (fallo, None), (UNA_VELA, [a_medias, ultima]), (UNA_VELA, [ultima])]:
        servicio.pedidas.clear()
        servicio.respuestas[camino(a_medias)] = respuesta
        getattr(descargar, trabajo)("EURUSD", "forex", *args, print)
        assert pedidas is None or sorted(servicio.pedidas) == list(map(camino, pedidas))
    assert instante(inicio) in descargar._leer(datos / archivo)
    assert sorted(ruta.suffix for ruta in datos.glob(f"{archivo}*")) == [".csv", ".vacios"]


def test_a_shorter_download_does_not_forget_a_half_stored_day(servicio, esperas, reloj, minutos):
    sembrar(minutos / "forex_EURUSD_1m.csv", ["2026-12-01 01:00"], [])
    servicio.por_defecto = UNA_VELA
    for anos, respuesta in [(0.1, 500), (0.02, 500), (0.1, UNA_VELA)]:
        servicio.respuestas[camino("2026-12-01")] = respuesta
        descargar.duka_minutos("EURUSD", "forex", anos, print)
    assert instante("2026-12-01") in descargar._leer(minutos / "forex_EURUSD_1m.csv")
