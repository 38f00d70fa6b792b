"""Binance's monthly archives."""

import csv
import http.client
import io
import threading
import time
import zipfile

import pytest

import descargar
from apoyo.respuestas import camino_de_binance, zip_de

pytestmark = pytest.mark.usefixtures("reloj")


def camino(n: int, velas: str = "1h") -> str:
    """Of the n-th month since January 2018, counting from 1."""
    return camino_de_binance("BTCUSDT", velas, 2018 + (n - 1) // 12, (n - 1) % 12 + 1)


def un_mes(n: int) -> bytes:
    return zip_de(f"{n}000,1,2,3,4,5\n")


@pytest.fixture
def ruta(mercados):
    return mercados / "cripto_BTCUSDT.csv"


def test_real_archives(servicio, muestras, ruta):
    esperadas = []
    for miembro in sorted((muestras / "binance").iterdir()):
        servicio.respuestas[camino_de_binance("BTCUSDT", "1h", 2021, int(miembro.stem[-2:]))] = zip_de(
            miembro.read_bytes()
        )
        esperadas += [[fila[0][:-3], *fila[1:6]] for fila in csv.reader(io.StringIO(miembro.read_text()))]
    assert descargar.binance("BTCUSDT", "1h", 0, print) is True
    assert list(descargar._leer(ruta).values()) == esperadas


def test_rows_of_the_first_member(servicio, ruta):
    filas = [
        "open_time,open,high,low,close,volume",
        "1735689600999,pisada,0,0,0,0",
        '1735689600000999,1.50000000,"2",3,4,0.000,sobra',
        "100000000000000,a,b,c,d,e",
        "100000000000001,f,g,h,i,j",
        "-5000,0,0,0,0,0",
        "5000.0,0,0,0,0,0",
    ]
    servicio.respuestas[camino(1)] = zip_de("\n".join(filas), "7000,0,0,0,0,0")
    assert descargar.binance("BTCUSDT", "1h", 0, print) is True
    assert (
        ruta.read_bytes() == b"100000000,f,g,h,i,j\r\n1735689600,1.50000000,2,3,4,0.000\r\n100000000000,a,b,c,d,e\r\n"
    )


@pytest.mark.parametrize(
    ("velas", "anos", "guardado", "primero", "cuantos"),
    [
        ("1h", None, None, "2018-01", 108),
        ("5m", 2.0, None, "2024-12", 25),
        ("5m", 5.0, "minutos/cripto_BTCUSDT_5m.csv", "2025-03", 22),
        ("1h", 0.0, "mercados/cripto_BTCUSDT.csv", "2025-03", 22),
        ("15m", 0.0, "minutos/cripto_BTCUSDT_15m.csv", "2025-03", 22),
        ("5m", -1.0, None, None, 0),
    ],
)
def test_which_months_are_asked(servicio, datos, velas, anos, guardado, primero, cuantos):
    if guardado:
        (datos / guardado).write_text("1743465599,31 de marzo\n1600000000,antes\n")
    avisos = []
    assert descargar.binance("BTCUSDT", velas, anos, avisos.append) is True
    assert sorted(servicio.pedidas) == [camino(n, velas) for n in range(109 - cuantos, 109)]
    assert avisos[:1] == ([f"BTCUSDT {velas} · {primero} · 1 de {cuantos} meses"] if cuantos else [])
    assert list(datos.glob("*/*.csv")) == ([datos / guardado] if guardado else [])


def test_months_are_fetched_four_at_a_time_read_in_order_and_saved_by_the_dozen(servicio, ruta):
    juntas, quinta = threading.Barrier(4, timeout=30), threading.Event()

    def responder(n):
        if n <= 4:
            juntas.wait()
        if n == 1:
            quinta.wait(30)
        if n == 5:
            quinta.set()
        return zip_de(f"0,mes {n},2,3,4,5\n{n}000,1,2,3,4,5")

    servicio.respuestas = {camino(n): lambda _, n=n: responder(n) for n in range(1, 38) if n != 24}
    vistas = []
    assert descargar.binance("BTCUSDT", "1h", 0, lambda _: vistas.append(descargar._leer(ruta).get(0, "--")[1])) is True
    assert vistas == ["-"] * 12 + ["mes 12"] * 24 + ["mes 36"] * 72
    assert len(descargar._leer(ruta)) == 37


def test_a_month_without_answer_stops_the_run(servicio, esperas, ruta):
    servicio.respuestas = {camino(n): un_mes(n) for n in range(1, 12)} | {camino(7): 500}
    avisos = []
    assert descargar.binance("BTCUSDT", "1h", 0, avisos.append) is False
    assert avisos[-1] == "BTCUSDT 1h · 2018-07 · 7 de 108 meses"
    assert (list(descargar._leer(ruta)), esperas) == ([1, 2, 3, 4, 5, 6], [4, 8, 12, 16])


@pytest.mark.parametrize(
    ("respuesta", "error"),
    [
        pytest.param(b"<html>", zipfile.BadZipFile, id="no archive"),
        pytest.param(zip_de(), IndexError, id="no member"),
        pytest.param(zip_de("3000,1,2,3,4,5\n4000,1,2,3,4"), ValueError, id="short row"),
        pytest.param(zip_de(b"3000,\x80,2,3,4,5"), UnicodeDecodeError, id="no text"),
        pytest.param(zip_de("9" * 30 + ",1,2,3,4,5"), ValueError, id="huge time"),
        pytest.param(lambda p: p.responder(cabeceras={"Content-Length": 9}), http.client.IncompleteRead, id="cut"),
    ],
)
def test_an_error_keeps_the_months_before_it_and_cancels_the_rest(servicio, ruta, respuesta, error):
    servicio.respuestas = {camino(1): un_mes(1), camino(2): un_mes(2), camino(3): respuesta, camino(4): un_mes(4)}
    servicio.por_defecto = lambda _: time.sleep(0.1) or 404
    with pytest.raises(error):
        descargar.binance("BTCUSDT", "1h", 0, print)
    assert list(descargar._leer(ruta)) == [1, 2]
    assert len(servicio.pedidas) < 108
