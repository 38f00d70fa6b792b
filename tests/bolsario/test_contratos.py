"""Searching for contracts, and resolving the one picked."""

from types import SimpleNamespace

import ib_async
import pytest

import bolsario
from apoyo.pasarela import AAPL, DAX, EURUSD, FUTURO_DAX, Instrumento

CLAVES = ["conId", "simbolo", "tipo", "bolsa", "moneda", "descripcion", "clase"]


def encontrados(texto: str) -> list[tuple]:
    fichas = bolsario.buscar(texto)["resultados"]
    assert all(list(ficha) == CLAVES for ficha in fichas)
    return [tuple(ficha.values()) for ficha in fichas]


@pytest.fixture
def ib(pasarela):
    ib = bolsario._ib(str(pasarela.puerto))
    yield ib
    ib.disconnect()


def test_the_tables_of_security_types():
    assert list(bolsario.CLASE) == ["STK", "IND", "CASH", "CMDTY", "FUT", "CONTFUT", "CRYPTO"]
    assert list(bolsario.CLASE.values()) == ["accion", "indice", "forex", "materia", "materia", "materia", "cripto"]
    assert bolsario.PRECIO == {"CASH": "MIDPOINT", "CMDTY": "MIDPOINT", "CRYPTO": "AGGTRADES"}


def test_only_an_index_is_offered_again_as_its_continuous_future(pasarela):
    vix = Instrumento(7, "VIX", "IND", "CBOE", derivados=("OPT",))
    pasarela.instrumentos = [AAPL, Instrumento(5, "T", "BOND"), DAX, EURUSD, Instrumento(6, "W", "WAR"), vix]
    assert encontrados("") == [
        (AAPL.conId, "AAPL", "STK", "NASDAQ", "USD", "APPLE INC", "accion"),
        (DAX.conId, "DAX", "IND", "EUREX", "EUR", "Índice DAX 40", "indice"),
        (0, "DAX", "CONTFUT", "EUREX", "EUR", "DAX · futuro continuo", "indice"),
        (EURUSD.conId, "EURUSD", "CASH", "IDEALPRO", "USD", "Euro", "forex"),
        (7, "VIX", "IND", "CBOE", "USD", "", "indice"),
    ]


def test_the_text_and_the_results_are_cut_to_thirty(pasarela):
    pasarela.instrumentos = [Instrumento(n, "Ñ" * 30, "IND", derivados=("FUT",)) for n in range(1, 20)]
    pasarela.instrumentos.insert(0, Instrumento(99, "Ñ" * 29 + "A"))
    assert [ficha[0] for ficha in encontrados("Ñ" * 30 + "sobra")] == [c for n in range(1, 16) for c in (n, 0)]


def test_answers_with_gaps(pasarela, monkeypatch):
    contrato = SimpleNamespace(conId=1, symbol="X", secType="IND", primaryExchange="", exchange="CME", currency="USD")
    respuestas = [None, [SimpleNamespace(contract=contrato, derivativeSecTypes=None, description="del hallazgo")]]
    monkeypatch.setattr(ib_async.IB, "reqMatchingSymbols", lambda ib, texto: respuestas.pop(0))
    assert list(bolsario.buscar("X").items()) == [("ok", True), ("puerto", pasarela.puerto), ("resultados", [])]
    assert encontrados("X") == [(1, "X", "IND", "CME", "USD", "del hallazgo", "indice")]


def test_each_type_is_routed_to_its_exchange(ib):
    casos = [
        ({"tipo": "STK", "bolsa": "NASDAQ"}, "SMART"),
        ({"tipo": "CMDTY", "bolsa": "COMEX"}, "SMART"),
        ({"tipo": "CASH", "bolsa": "X"}, "IDEALPRO"),
        ({"tipo": "CRYPTO"}, "PAXOS"),
        ({"tipo": "IND", "bolsa": "EUREX"}, "EUREX"),
        ({"tipo": "OPT", "bolsa": "CBOE"}, "CBOE"),
        ({"tipo": "FUT", "bolsa": ""}, "SMART"),
        ({"tipo": "IND"}, "SMART"),
    ]
    for item, bolsa in casos:
        contrato = bolsario._contrato(ib, item | {"conId": str(AAPL.conId)})
        assert (contrato.conId, contrato.symbol, contrato.exchange) == (AAPL.conId, "AAPL", bolsa), item


def test_a_continuous_future_goes_by_symbol_and_currency(ib, pasarela):
    pasarela.instrumentos.append(Instrumento(8, "DAX", "CONTFUT", moneda="USD"))
    item = {"tipo": "CONTFUT", "simbolo": "DAX", "conId": AAPL.conId}
    monedas = [{"moneda": "EUR"}, {"moneda": ""}, {}]
    assert [bolsario._contrato(ib, item | moneda).conId for moneda in monedas] == [FUTURO_DAX.conId, 8, 8]


@pytest.mark.parametrize(
    ("item", "error"),
    [
        ({"tipo": "STK", "conId": 1, "simbolo": "ñu"}, ValueError("bolsario no reconoce el contrato de ñu")),
        ({"tipo": "CONTFUT", "simbolo": None}, ValueError("bolsario no encuentra el futuro continuo de None")),
        ({"conId": AAPL.conId}, KeyError("tipo")),
        ({"tipo": "STK"}, KeyError("conId")),
    ],
)
def test_what_cannot_be_resolved(ib, item, error):
    with pytest.raises(type(error)) as fallo:
        bolsario._contrato(ib, item)
    assert fallo.value.args == error.args
