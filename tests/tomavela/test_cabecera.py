"""Headers, and what a symbol says about its market."""

import re

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import tomavela


@pytest.fixture
def cabecera_de(datos):
    def leer(contenido: bytes):
        (datos / "a.csv").write_bytes(contenido)
        return tomavela.cabecera(str(datos / "a.csv"))

    return leer


@pytest.mark.parametrize(
    ("contenido", "esperada"),
    [
        (
            b"#VD1 tf=H1 descripcion=Euro vs D\xf3lar x=1 ruta=Forex\\Majors\r\ntime=3",
            {"tf": "H1", "descripcion": "Euro vs Dólar", "x": "1", "ruta": "Forex\\Majors"},
        ),
        (b" " * 5000 + b"#VD1 a=" + b"x" * 5000, {"a": "x" * 5000}),
        (b"#VD1tf=H1", {"f": "H1"}),
        (b"#VD1", {}),
        (b"", None),
        (b"\n#VD1 tf=H1", None),
        ("#VD1 tf=H1".encode("utf-8-sig"), None),
        ("#VD1 tf=H1".encode("utf-16"), None),
        ("#VD1 tf=H1".encode("utf-16-le"), None),
    ],
    ids=lambda valor: repr(valor)[:30],
)
def test_first_lines(cabecera_de, contenido, esperada):
    assert cabecera_de(contenido) == esperada


def test_what_cannot_be_read_has_no_header(datos):
    assert [tomavela.cabecera(ruta) for ruta in (datos, datos / "no.csv", "/dev/zero")] == [None] * 3


def test_pairs_are_those_of_the_regular_expression(cabecera_de):
    def comparar(resto: str):
        linea = re.split("[\r\n]", "#VD1" + resto)[0].strip()
        pares = {clave: valor.strip() for clave, valor in re.findall(r"(\w+)=(.*?)(?= \w+=|$)", linea[5:])}
        assert list(cabecera_de(b"#VD1" + resto.encode("latin-1")).items()) == list(pares.items())

    settings(max_examples=500)(given(st.text("ab ==.\tñ\xa0\r", max_size=24))(comparar))()
    for c in map(chr, range(256)):
        comparar(f" a={c}1{c} {c}=2")


CLASES = {
    "materia": "XAUUSD #xagusd XPTUSD XPDEUR USOIL UKBRENT WTI.f",
    "forex": "EURUSD usd/cnh SEKNOK2",
    "indice": "US30 us100.cash SPX500 WS30 GER40 .DAX UK100 FRA40 JP225 JPN225 AUS200 EU50 ESP35 HK50",
    "cripto": "BTCUSD ETHEUR XRPUSD LTCUSD SOLUSD _ADAUSD",
    "accion": "AAPL EURUSD.m EURXXX .US30 .UK100 US3",
}
GRUPOS = {
    "cripto": "Forex\\Crypto",
    "forex": "Forex\\Metals CFD-FX\\Indices",
    "materia": "Metals Energies Commodities Agriculture\\Cash",
    "indice": "Indices INDEX\\ETF Cash",
    "etf": "Stocks\\ETFs",
    "accion": "Stocks Shares Equities",
}


@pytest.mark.parametrize(("clase", "simbolos"), CLASES.items())
def test_class_by_symbol(clase, simbolos):
    assert {tomavela.clase_de({"simbolo": simbolo, "ruta": None}) for simbolo in simbolos.split()} == {clase}


@pytest.mark.parametrize(("clase", "grupos"), GRUPOS.items())
def test_the_path_wins_over_the_symbol(clase, grupos):
    simbolo = "EURUSD" if clase == "cripto" else "BTCUSD"
    assert {tomavela.clase_de({"simbolo": simbolo, "ruta": grupo}) for grupo in grupos.split()} == {clase}


@pytest.mark.parametrize(
    ("simbolos", "clase", "hora"),
    [
        (["EURUSD", "XAUUSD"], "forex", 17),
        (["XAUUSD", "#XAGUSD", "xptusd.m"], "materia", 18),
        (["US30", "us 500", "USTEC.cash", "NAS100m"], "indice", 18),
        ([".US30", "US  30", "GER40", "BTCUSD", "EURUSD", "WTI", ""], "accion", None),
    ],
)
def test_opening_hours(simbolos, clase, hora):
    assert {tomavela.ancla_ny(simbolo=simbolo, clase=clase) for simbolo in simbolos} == {hora}


def test_the_tables_that_the_interface_reads():
    assert list(tomavela.TF.items()) == [("M1", "1m"), ("M5", "5m"), ("H1", "1h"), ("D1", "1d")]
    assert tomavela.REFERENCIAS == [("EURUSD", "EURUSDT"), ("XAUUSD", "PAXGUSDT"), ("BTCUSD", "BTCUSDT")]
    assert {"EUR", "CNH"} < tomavela.DIVISAS
    nombres = "US ?30|US ?100|US ?500|USTEC|NAS ?100|NDX|SPX ?500|SP ?500|DJ ?30|DJI|USA ?30|USA ?500|USTECH|WS30"
    assert re.compile(f"^({nombres})", re.IGNORECASE) == tomavela.INDICES_EEUU
