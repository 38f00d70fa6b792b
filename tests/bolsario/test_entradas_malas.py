"""Generated bad input at every operation, and bad answers from the broker."""

import asyncio
import json
from datetime import UTC, datetime
from pathlib import Path
from types import SimpleNamespace

import ib_async
import pytest
from hypothesis import given
from hypothesis import strategies as st

import bolsario
import descargar
import rutas
import tareas
from apoyo.disparates import DISPARATES, JSON, NUMEROS, TEXTOS, estropeados, sin_romperse
from apoyo.pasarela import AAPL, DIA, HOY

BUENAS = [ib_async.BarData(datetime.fromtimestamp(HOY - n * DIA, UTC), 2.0, 4.0, 1.0, 3.0, 5.0) for n in range(50)]


def casi(bueno: dict, malos=DISPARATES):
    """A good record, with some values spoilt and perhaps a key missing."""
    claves = st.sampled_from(list(bueno))
    return st.builds(
        lambda cambios, falta: {clave: valor for clave, valor in (bueno | cambios).items() if clave != falta},
        st.dictionaries(claves, malos, max_size=2),
        st.none() | claves,
    )


def objetos(registros):
    return registros.map(lambda campos: SimpleNamespace(**campos))


FECHAS = st.dates() | st.datetimes(timezones=st.just(UTC)) | objetos(casi({"year": 2024, "month": 2, "day": 29}))
BARRAS = objetos(casi(vars(BUENAS[0]), DISPARATES | FECHAS))
CONTRATOS = objetos(casi(vars(ib_async.Contract("IND", 1, "DAX")), DISPARATES | st.just("CASH")))
HALLAZGOS = objetos(st.fixed_dictionaries({"contract": CONTRATOS, "derivativeSecTypes": st.just(["FUT"]) | DISPARATES}))
ITEMS = casi(AAPL.item | {"clase": "accion"}, JSON | st.just("CONTFUT"))


@pytest.fixture(autouse=True)
def cliente(monkeypatch, esperas):
    """A client without a socket, so that a generated port reaches nobody."""
    cliente = SimpleNamespace(
        client=SimpleNamespace(serverVersion=int),
        errorEvent=ib_async.Event(),
        connect=lambda *args, **opciones: None,
        disconnect=lambda: None,
        reqMatchingSymbols=lambda texto: [],
        qualifyContracts=lambda contrato: [contrato],
        reqContractDetails=lambda contrato: [SimpleNamespace(contract=contrato)],
        reqHistoricalData=lambda *args, **opciones: BUENAS,
    )
    monkeypatch.setattr(ib_async, "IB", lambda: cliente)
    monkeypatch.setattr(asyncio, "new_event_loop", lambda: None)
    monkeypatch.setattr(tareas, "prioridad_baja", lambda: None)
    return cliente


@given(DISPARATES, DISPARATES, DISPARATES | ITEMS, NUMEROS)
def test_arguments(cliente, a, b, c, anos):
    operaciones = [
        lambda: bolsario._ib(a),
        lambda: bolsario.probar(a),
        lambda: bolsario.buscar(a, b),
        lambda: bolsario._contrato(cliente, c),
        lambda: bolsario._pedir(a, b, c, a, b, c),
        lambda: bolsario._historia(cliente, a, b, c, anos, len),
        lambda: bolsario._historia(a, "c", "STK", "1h", b, c),
        lambda: bolsario._historia(cliente, "c", "STK", "1h", 1, a),
        lambda: bolsario.descargar(a),
        lambda: bolsario.tarea(a),
    ]
    for operacion in operaciones:
        with sin_romperse():
            operacion()


@given(st.sampled_from(["probar", "buscar"]) | TEXTOS, st.lists(TEXTOS, max_size=3))
def test_a_probe_or_a_search_always_answers(orden, palabras):
    Path(bolsario.RESULTADO).unlink(missing_ok=True)
    bolsario.tarea([orden, *palabras])
    assert json.loads(Path(bolsario.RESULTADO).read_text("utf-8"))["ok"] in (True, False)


@given(st.lists(HALLAZGOS, max_size=3) | DISPARATES)
def test_search_and_contract_answers(cliente, respuesta):
    cliente.reqMatchingSymbols = cliente.qualifyContracts = cliente.reqContractDetails = lambda _: respuesta
    with sin_romperse():
        bolsario.buscar("x")
    for tipo in ("STK", "CONTFUT"):
        with sin_romperse():
            bolsario._contrato(cliente, AAPL.item | {"tipo": tipo})


@given(st.lists(BARRAS, max_size=3) | DISPARATES, st.none() | st.lists(DISPARATES), st.sampled_from(["1h", "1d"]))
def test_history_answers(cliente, respuesta, mensaje, velas):
    cliente.reqHistoricalData = lambda *args, **opciones: (mensaje and cliente.errorEvent.emit(*mensaje)) or respuesta
    with sin_romperse():
        inicios = [fila[0] for fila in bolsario._historia(cliente, "c", "STK", velas, 3000, len)]
        assert inicios == sorted(set(inicios))
    assert len(cliente.errorEvent) == 0


@given(casi({"puerto": 7497, "velas": ["1h", "1d"], "anos": 1}, JSON), st.lists(ITEMS | JSON, max_size=3))
def test_orders(datos, orden, items):
    with sin_romperse():
        bolsario.descargar(orden | {"items": items})
    if Path(descargar.ESTADO).exists():
        assert json.loads(Path(descargar.ESTADO).read_text())["en_marcha"] is False
    for archivo in datos.rglob("*.csv*"):
        assert archivo.parent == Path(rutas.MERCADOS)
        assert archivo.name.removesuffix(".csv") in json.loads((datos / "fuentes_datos.json").read_bytes())


@given(estropeados(b'{"accion_AAPL": {"fuente": "bolsario"}, "forex_X": {"fuente": "mt5", "servidor": "Demo"}}'))
def test_a_damaged_registry_loses_no_entry(datos, contenido):
    fuentes = datos / "fuentes_datos.json"
    fuentes.write_bytes(contenido)
    with sin_romperse():
        bolsario.descargar({"items": [AAPL.item]})
    if fuentes.read_bytes() != contenido:
        assert json.loads(contenido).keys() <= json.loads(fuentes.read_bytes()).keys()
