"""Download ids, the catalogue, and loading the module."""

from collections import Counter

import pytest

import descargar
from apoyo.procesos import en_otro_proceso


@pytest.mark.parametrize(
    ("simbolo", "vale"),
    [
        *((s, True) for s in ("XAUUSD", "AB-C", "^ABC", "ABC=X", "a_b.1", ".", "A" * 24)),
        *((s, False) for s in ("", "A" * 25, "EUR/USD", "A\\B", "A..B", "..", "ABC\n", "A B", "AÑO", "A:B")),
    ],
)
def test_the_symbol_rule(simbolo, vale):
    assert descargar.id_valido(f"yahoo:accion:{simbolo}:1d") is vale
    assert bool(descargar.SIMBOLO_OK.fullmatch(simbolo)) == (vale or ".." in simbolo)


def test_the_other_parts_of_an_id():
    assert descargar.id_valido("duka:accion:AAPL:1m")
    malos = ["duka:forex:X:5m", "duka:forex:X", "duka:forex:X:1h:", "DUKA:forex:X:1h", "duka:bono:X:1h", ""]
    assert not any(map(descargar.id_valido, [*malos, " duka:forex:X:1h", "duka:forex:X:1h "]))
    with pytest.raises(AttributeError):
        descargar.id_valido(None)


def test_the_listing():
    listado = descargar.catalogo()
    assert list(listado[1].items()) == [
        ("id", "duka:forex:EURUSD:1m"),
        ("clase", "forex"),
        ("sim", "EURUSD"),
        ("nombre", "EUR/USD"),
        ("fuente", "duka"),
        ("velas", "1m"),
        ("descargado", False),
    ]
    por_clase = Counter(r["clase"] for r in listado)
    assert list(por_clase.items()) == [
        ("forex", 20), ("indice", 12), ("materia", 12), ("cripto", 12), ("etf", 66), ("accion", 111)
    ]  # fmt: skip
    assert [r["id"] for r in listado] == [
        f"{fuente}:{clase}:{sim}:{velas}"
        for clase, filas in descargar.CATALOGO.items()
        for sim, _, fuente in filas
        for velas in descargar.VELAS[fuente]
    ]
    assert all(descargar.id_valido(r["id"]) for r in listado)
    assert descargar.CATALOGO["cripto"][0] == ("BTCUSDT", "BTC/USDT", "binance")
    assert descargar.VELAS["yahoo"] == ("1d", "1h", "5m")


def test_which_files_count_as_downloaded(mercados, minutos):
    for nombre in ("etf_Y-SPY.csv", "etf_QQQ.csv", "etf_GLD.CSV", "etf_GLD.csv.tmp", "etf_GLD.csv.vacios"):
        (mercados / nombre).touch()
    for nombre in ("forex_EURUSD.csv", "etf_IWM_5m.csv"):
        (minutos / nombre).touch()
    descargados = [r["id"] for r in descargar.catalogo() if r["descargado"]]
    assert descargados == ["duka:forex:EURUSD:1h", "yahoo:etf:SPY:1d", "yahoo:etf:QQQ:1h", "yahoo:etf:IWM:5m"]

    minutos.rename(minutos.with_name("otra"))
    with pytest.raises(FileNotFoundError):
        descargar.catalogo()


def test_loading_needs_only_the_user_folder_and_writes_nothing(tmp_path):
    codigo = """
        import sys, types
        sys.modules.update(rutas=types.SimpleNamespace(USUARIO=sys.argv[1]), certifi=None, tareas=None, numpy=None)
        import descargar
        print(descargar.ESTADO, descargar._BINANCE, descargar._SSL.check_hostname)
    """
    carpeta = tmp_path / "no existe"
    assert en_otro_proceso(codigo, carpeta) == f"{carpeta / 'descarga.json'} {{'t': 0, 'lista': []}} True\n"
    assert not carpeta.exists()
