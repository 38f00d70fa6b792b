"""The market search and its cache of Binance's pairs."""

import json
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import pytest

import descargar

PRECIOS, BUSCADOR = "/api/v3/ticker/price", "/v1/finance/search"


def precios_de(*pares: str) -> bytes:
    return json.dumps([{"symbol": par, "price": "1"} for par in pares]).encode()


def cotizaciones(*lista) -> bytes:
    return json.dumps({"quotes": lista}).encode()


def simbolos(q: str) -> list[str]:
    return [r["sim"] for r in descargar.buscar(q, set())]


@pytest.fixture(autouse=True)
def binance(servicio, monkeypatch):
    monkeypatch.setattr(descargar, "_BINANCE", {"t": 0, "lista": []})
    pares = ("ETHUSDT", "ETHBTC", "ETHFIUSDT", "ETHUSDC", "BTCUSDT", "BTCUSDC", "BTCEUR", "DOGEUSDT")
    servicio.respuestas[PRECIOS] = precios_de(*pares)


@pytest.mark.parametrize(
    ("q", "esperados", "a_yahoo"),
    [
        (" ORO\u00a0", ["XAUUSD"], "gold"),
        ("gold", ["XAUUSD"], "gold"),
        ("go", ["AVGO", "GOOGL"], "go"),
        ("PETRÓLEO", ["BRENTCMDUSD", "LIGHTCMDUSD"], "crude+oil"),
        (" S&P 5 ", ["USA500IDXUSD"], "S%26P+5"),
        ("bitcoin", ["BTCUSDT", "BTCEUR", "BTCUSDC"], "bitcoin"),
        ("Dogecoin", ["DOGEUSDT"], "Dogecoin"),
        ("eth", ["ETHUSDT", "ETHUSDC"], "eth"),
        ("BTC-", ["BTCEUR", "BTCUSDC", "BTCUSDT"], "BTC-"),
        ("btc/usdt", ["BTCUSDT"], "btc%2Fusdt"),
    ],
)
def test_what_a_query_finds(servicio, q, esperados, a_yahoo):
    assert simbolos(q) == esperados
    assert servicio.pedidas == [PRECIOS, f"{BUSCADOR}?q={a_yahoo}&quotesCount=12&newsCount=0"]


def test_one_letter_asks_nobody(servicio):
    assert (simbolos(" ñ "), servicio.pedidas) == ([], [])


def test_the_records_of_each_source(servicio):
    servicio.respuestas[BUSCADOR] = cotizaciones(
        {"quoteType": "CRYPTOCURRENCY", "symbol": "ETHUSDC", "shortname": "ya vista"},
        {"quoteType": "OPTION", "symbol": "OPCION"},
        {"quoteType": "EQUITY", "shortname": "sin símbolo"},
        {"quoteType": "EQUITY", "symbol": "A B"},
        {"quoteType": "INDEX", "symbol": "^ABC", "shortname": " Corto ", "longname": "Largo", "exchDisp": "NYSE"},
        {"quoteType": "MUTUALFUND", "symbol": "F", "shortname": "", "longname": "Largo"},
        {"quoteType": "CURRENCY", "symbol": "ABC=X", "exchDisp": None},
    )
    resultados = descargar.buscar(q="eth", hay={("cripto", "ETHUSDC"), ("indice", "Y-^ABC"), ("accion", "F")})
    assert list(resultados[0]) == ["clase", "sim", "nombre", "fuente", "origen", "ids", "descargado"]
    assert [tuple(r.values()) for r in resultados] == [
        ("cripto", "ETHUSDT", "ETH/USDT", "binance", "catálogo", ["binance:cripto:ETHUSDT:1h"], False),
        ("cripto", "ETHUSDC", "ETH/USDC · Binance", "binance", "Binance", ["binance:cripto:ETHUSDC:1h"], True),
        ("indice", "^ABC", "Corto · NYSE", "yahoo", "Yahoo", ["yahoo:indice:^ABC:1h", "yahoo:indice:^ABC:1d"], True),
        ("etf", "F", "Largo", "yahoo", "Yahoo", ["yahoo:etf:F:1h", "yahoo:etf:F:1d"], False),
        ("forex", "ABC=X", "ABC=X", "yahoo", "Yahoo", ["yahoo:forex:ABC=X:1h", "yahoo:forex:ABC=X:1d"], False),
    ]


def test_the_answer_is_cut_at_forty(servicio):
    servicio.respuestas[BUSCADOR] = cotizaciones(*({"quoteType": "ETF", "symbol": f"E{n}"} for n in range(50)))
    assert simbolos("oro") == ["XAUUSD"] + [f"E{n}" for n in range(39)]


A, B = ({"quoteType": "ETF", "symbol": simbolo} for simbolo in "AB")


@pytest.mark.parametrize(
    ("camino", "respuesta", "esperados", "pausas"),
    [
        (PRECIOS, 500, ["ETHUSDT", "A", "B"], [1, 2]),
        (PRECIOS, b'[{"symbol": "ETHEUR"}, {}]', ["ETHUSDT", "A", "B"], []),
        (BUSCADOR, 500, ["ETHUSDT", "ETHUSDC"], [4]),
        (BUSCADOR, b"<html>", ["ETHUSDT", "ETHUSDC"], []),
        (BUSCADOR, cotizaciones(A, "rota", B), ["ETHUSDT", "ETHUSDC", "A"], []),
    ],
)
def test_a_failing_source_costs_only_its_own_results(servicio, esperas, camino, respuesta, esperados, pausas):
    servicio.respuestas |= {BUSCADOR: cotizaciones(A, B)} | {camino: respuesta}
    assert (simbolos("eth"), esperas) == (esperados, pausas)
    assert not descargar._CERROJO_B.locked()


@pytest.mark.parametrize("muestra", ["search_AAPL", "search_EUR"])
def test_real_searches(servicio, muestras, muestra):
    servicio.respuestas[BUSCADOR] = (muestras / f"yahoo/{muestra}.json").read_bytes()
    ofrecidas = json.loads(servicio.respuestas[BUSCADOR])["quotes"]
    esperados = [c["symbol"] for c in ofrecidas if c.get("quoteType") not in (None, "OPTION")]
    assert simbolos("zzz") == esperados != []


def test_the_pairs_last_a_day_and_outlive_a_failed_refresh(servicio, reloj):
    servicio.respuestas[PRECIOS] = [precios_de("ETHBTC"), precios_de("ETHUSDT", "BTCEUR"), 404, precios_de("XUSDC")]
    assert descargar._binance_pares() == []
    pares = descargar._binance_pares()
    assert {"t": time.time(), "lista": ["BTCEUR", "ETHUSDT"]} == descargar._BINANCE

    reloj("2026-12-19 12:00:00")
    assert (descargar._binance_pares() is pares, len(servicio.pedidas)) == (True, 2)
    reloj("2026-12-19 12:00:01")
    assert (descargar._binance_pares() is pares, len(servicio.pedidas)) == (True, 3)
    assert (descargar._binance_pares(), pares) == (["XUSDC"], ["BTCEUR", "ETHUSDT"])


def test_searches_from_several_threads_share_one_fetch(servicio):
    salida = threading.Barrier(8, timeout=30)
    servicio.respuestas[PRECIOS] = lambda _: time.sleep(0.1) or precios_de("DOGEEUR")

    def buscar(q):
        salida.wait()
        return simbolos(q)

    with ThreadPoolExecutor(8) as hilos:
        assert list(hilos.map(buscar, ["doge"] * 8)) == [["DOGEEUR"]] * 8
    assert servicio.pedidas.count(PRECIOS) == 1
