"""Downloads with the real client, from the fake gateway."""

import csv
import io
import itertools
import json
import os
import threading
import time
from dataclasses import replace
from pathlib import Path

import ib_async
import pytest

import bolsario
import descargar
import rutas
import tareas
from apoyo.pasarela import AAPL, COLGAR, DAX, DEMASIADAS, EURUSD, FUTURO_DAX, HOY, Instrumento, Negativa

pytestmark = pytest.mark.usefixtures("pasarela", "esperas")

SIN_DATOS = "bolsario no ha dado datos (¿hace falta suscripción de datos para este mercado?)"
PROPIA = {"fuente": "bolsario", "conId": AAPL.conId, "tipo": "STK"}
AJENA = {"fuente": "mt5", "servidor": "Demo", "simbolo_bróker": "AAPL"}


@pytest.fixture
def fuentes(datos) -> Path:
    return datos / "fuentes_datos.json"


def estado() -> dict:
    return json.loads(Path(descargar.ESTADO).read_text())


def errores_al_cerrar() -> list[str]:
    final = estado()
    assert (final["en_marcha"], final["actual"], "fin" in final) == (False, "", True)
    return final["errores"]


def bajar(*items, **orden) -> list[str]:
    """The error texts of a download that gets through all its jobs."""
    assert bolsario.descargar({"items": list(items), "velas": ["1d"]} | orden) is None
    assert estado()["hechos"] == estado()["total"]
    return errores_al_cerrar()


def mercado(base: str) -> Path:
    return Path(rutas.MERCADOS, f"{base}.csv")


def mercados() -> dict[str, bytes]:
    return {ruta.name.removesuffix(".csv"): ruta.read_bytes() for ruta in Path(rutas.MERCADOS).iterdir()}


def en_csv(velas: list[list]) -> bytes:
    texto = io.StringIO()
    csv.writer(texto).writerows(velas)
    return texto.getvalue().encode()


def test_a_whole_order(pasarela, fuentes):
    fuentes.write_text(json.dumps({"forex_EURUSD": {"fuente": "bolsario"}, "accion_X": AJENA}))
    euro = EURUSD.item | {"simbolo": "EURUSD", "clase": "forex"}
    futuro = FUTURO_DAX.item | {"conId": 0, "clase": "indice"}
    assert bajar(euro, futuro, velas=None) == []

    assert mercados() == {
        "forex_EURUSD": en_csv(EURUSD.velas("1 hour")),
        "forex_Y-EURUSD": en_csv(EURUSD.velas("1 day")),
        "indice_DAX": en_csv(FUTURO_DAX.velas("1 hour")[-2 * 365 :]),
        "indice_Y-DAX": en_csv(FUTURO_DAX.velas("1 day")),
    }
    assert [(p.bolsa, p.barra, p.precio) for p in pasarela.peticiones] == [
        *[("IDEALPRO", "1 hour", "MIDPOINT")] * 4,
        *[("IDEALPRO", "1 day", "MIDPOINT")] * 2,
        ("EUREX", "1 hour", "TRADES"),
        ("EUREX", "1 day", "TRADES"),
    ]
    de_euro = {"fuente": "bolsario", "conId": EURUSD.conId, "tipo": "CASH"}
    de_dax = {"fuente": "bolsario", "conId": 0, "tipo": "CONTFUT"}
    registro = {"forex_EURUSD": de_euro, "accion_X": AJENA, "forex_Y-EURUSD": de_euro}
    registro |= {"indice_DAX": de_dax, "indice_Y-DAX": de_dax}
    assert fuentes.read_text("utf-8") == json.dumps(registro, ensure_ascii=False, indent=1)
    assert list(estado()) == ["en_marcha", "total", "hechos", "actual", "errores", "inicio", "fin"]
    assert (estado()["total"], len(pasarela.clientes)) == (4, 1)


def test_progress_shows_piece_by_piece(pasarela, monkeypatch):
    vistos, connect = [], ib_async.IB.connect

    def mirar():
        vistos.append((estado()["en_marcha"], estado()["hechos"], estado()["actual"]))

    monkeypatch.setattr(ib_async.IB, "connect", lambda *args, **opciones: mirar() or connect(*args, **opciones))
    pasarela.percances = dict.fromkeys([1, 2, 3], mirar)
    bajar(AAPL.item, puerto=pasarela.puerto, velas=["1d", "5m", "1d"])
    assert vistos == [
        (True, 0, "conectando con Interactive Brokers…"),
        (True, 0, "AAPL 1d · pidiendo a bolsario…"),
        (True, 0, f"AAPL 1d · 800 velas · desde {time.strftime('%Y-%m-%d', time.gmtime(HOY - 800 * 86_400))}"),
        (True, 1, "AAPL 1d · pidiendo a bolsario…"),
    ]


@pytest.mark.parametrize(("anos", "dias"), [(None, 3650), (0, 3650), (0.2, 182), ("3", 1095), (50, 7300)])
def test_how_far_back(pasarela, monkeypatch, anos, dias):
    monkeypatch.setattr(time, "time", lambda: HOY)
    pasarela.instrumentos = [replace(AAPL, dias=7400)]
    bajar(AAPL.item, anos=anos)
    assert len(mercado("accion_Y-AAPL").read_bytes().splitlines()) == dias


def test_file_names():
    nombres = {
        ("brk b", "etf"): "accion_Y-BRKB",
        ("eur.usd", "forex"): "forex_Y-EUR.USD",
        ("../ES-mini!", "../x"): "accion_Y-..ES-MINI",
        (None, None): "accion_Y-NONE",
        ("maß ñ" + "x" * 25, "cripto"): "cripto_Y-MASS" + "X" * 16,
        ("y" * 20, "materia"): "materia_Y-" + "Y" * 17 + "-IB",
    }
    mercado("materia_Y-" + "Y" * 20).touch()
    bajar(*(AAPL.item | {"simbolo": simbolo, "clase": clase} for simbolo, clase in nombres), anos=1)
    assert {base for base, contenido in mercados().items() if contenido} == set(nombres.values())


@pytest.mark.parametrize(
    ("existe", "entrada", "marca"),
    [(True, None, "-IB"), (True, AJENA, "-IB"), (True, 5, "-IB"), (True, PROPIA, ""), (False, AJENA, "")],
)
def test_a_file_of_another_origin_is_never_overwritten(fuentes, existe, entrada, marca):
    registro = {"accion_Y-AAPL": entrada} if entrada else {}
    fuentes.write_text(json.dumps(registro))
    mercado("accion_Y-AAPL-IB").write_bytes(b"viejo")
    if existe:
        mercado("accion_Y-AAPL").write_bytes(b"viejo")
    antes = mercados()
    bajar(AAPL.item)
    assert mercados() == antes | {f"accion_Y-AAPL{marca}": en_csv(AAPL.velas("1 day"))}
    assert json.loads(fuentes.read_bytes()) == registro | {f"accion_Y-AAPL{marca}": PROPIA}


def test_an_import_under_way_is_waited_for_and_respected(pasarela, fuentes):
    fuentes.write_text(json.dumps({"accion_Y-AAPL": PROPIA}))
    con_el_candado = threading.Event()

    def importar():
        with tareas.candado(fuentes):
            con_el_candado.set()
            threading.Event().wait(0.3)  # time enough for a download that did not wait
            mercado("accion_Y-AAPL").write_bytes(b"importado")
            fuentes.write_text(json.dumps({"accion_Y-AAPL": AJENA}))

    def empezar():
        importacion.start()
        con_el_candado.wait()

    importacion = threading.Thread(target=importar)
    pasarela.percances[2] = empezar
    bajar(AAPL.item)
    importacion.join()
    assert mercados() == {"accion_Y-AAPL": b"importado", "accion_Y-AAPL-IB": en_csv(AAPL.velas("1 day"))}
    assert json.loads(fuentes.read_bytes()) == {"accion_Y-AAPL": AJENA, "accion_Y-AAPL-IB": PROPIA}


def test_jobs_without_data_are_reported_once_for_each_symbol(pasarela, fuentes):
    pasarela.instrumentos = [Instrumento(1, "ES", dias=49), Instrumento(2, "NQ", dias=50)]
    desconocido = {"conId": 3, "tipo": "FUT", "simbolo": "mes" + "ñ" * 200}
    assert bajar(desconocido, *(i.item for i in pasarela.instrumentos), velas=["1d", "1d"]) == [
        f"MES: bolsario no reconoce el contrato de {desconocido['simbolo']}"[:200],
        f"ES 1d: {SIN_DATOS}",
    ]
    assert list(mercados()) == list(json.loads(fuentes.read_bytes())) == ["accion_Y-NQ"]


def test_a_history_that_cannot_be_read_gets_one_text(monkeypatch):
    monkeypatch.setattr(ib_async.IB, "reqHistoricalData", lambda *args, **opciones: [None])
    assert bajar(AAPL.item) == ["AAPL 1d: AttributeError(\"'NoneType' object has no attribute 'date'\")"]


@pytest.mark.parametrize("anterior", [b"completo", None], ids=["over a file", "first time"])
@pytest.mark.parametrize(
    ("percance", "motivo"),
    [
        (DEMASIADAS, f"error 162: {DEMASIADAS.texto}"),
        (Negativa(162, "No market data permissions for ISLAND STK"), "error 162: No market data permissions for"),
        (Negativa(354, "no data without a subscription"), "error 354: no data"),
        (COLGAR, "ConnectionError("),
    ],
)
def test_a_history_cut_short_is_reported_and_replaces_nothing(pasarela, fuentes, percance, motivo, anterior):
    if anterior:
        mercado("accion_AAPL").write_bytes(anterior)
        fuentes.write_text(json.dumps({"accion_AAPL": PROPIA}))
    pasarela.percances[2] = percance
    [error] = bajar(AAPL.item, velas=["1h"])
    assert error.startswith(f"AAPL 1h: historia incompleta: {motivo}")
    assert mercados() == {"accion_AAPL": anterior or en_csv(AAPL.velas("1 hour")[-2 * 365 :])}
    assert json.loads(fuentes.read_bytes()) == {"accion_AAPL": PROPIA}


def test_a_late_refusal_of_an_earlier_request_cuts_nothing_short(monkeypatch):
    pedir = ib_async.IB.reqHistoricalData

    def con_un_rezagado(ib, *args, **opciones):
        ib.errorEvent.emit(0, *DEMASIADAS, None)
        return pedir(ib, *args, **opciones)

    monkeypatch.setattr(ib_async.IB, "reqHistoricalData", con_un_rezagado)
    assert bajar(AAPL.item, velas=["1d"]) == []


@pytest.mark.parametrize(
    ("rechazos", "errores"), [(2, []), (3, ["AAPL 1d: historia incompleta: error 321: Error validating request"])]
)
def test_a_rejected_duration_counts_only_if_no_shorter_one_works(monkeypatch, rechazos, errores):
    """The client takes error 321 for a warning, and goes on waiting until its time-out."""
    pedir, numeros = ib_async.IB.reqHistoricalData, itertools.count()

    def rechazar_las_primeras(ib, *args, **opciones):
        if (numero := next(numeros)) >= rechazos:
            return pedir(ib, *args, **opciones)
        ib.wrapper.error(numero, 321, "Error validating request", "")
        raise TimeoutError

    monkeypatch.setattr(ib_async.IB, "reqHistoricalData", rechazar_las_primeras)
    assert bajar(AAPL.item) == errores


def test_notices_are_no_refusals(monkeypatch):
    pedir = ib_async.IB.reqHistoricalData

    def con_avisos(ib, *args, **opciones):
        for numero, codigo in [(-1, 1101), (5, 165), (5, 2174), (5, 10167)]:
            ib.errorEvent.emit(numero, codigo, "un aviso", None)
        assert len(ib.errorEvent) == 2, "the listeners of earlier requests are gone"
        return pedir(ib, *args, **opciones)

    monkeypatch.setattr(ib_async.IB, "reqHistoricalData", con_avisos)
    assert bajar(AAPL.item) == []


def test_an_order_without_jobs_still_resolves_its_contracts(fuentes):
    assert bajar(AAPL.item | {"conId": 1}, velas=["5m"]) == ["AAPL: bolsario no reconoce el contrato de AAPL"]
    assert (estado()["total"], fuentes.read_text()) == (0, "{}")


def test_without_a_broker(cerrado, fuentes):
    bolsario.descargar({"puerto": cerrado, "items": [AAPL.item]})
    [error] = errores_al_cerrar()
    assert error.startswith("No encuentro TWS ni IB Gateway abiertos con la API activada (ConnectionRefusedError(")
    assert (estado()["total"], estado()["hechos"], fuentes.exists()) == (2, 0, False)


@pytest.mark.parametrize("orden", [[], {"anos": "muchos"}, {"anos": float("nan")}, {"items": 3}])
def test_a_bad_order_writes_nothing(orden):
    with pytest.raises((AttributeError, TypeError, ValueError)):
        bolsario.descargar(orden)
    assert not os.path.exists(descargar.ESTADO)


@pytest.mark.parametrize("contenido", [b'{"accion_X": {"fue', b"\xff", b"[]"])
def test_an_unreadable_registry_is_left_alone(pasarela, fuentes, contenido):
    fuentes.write_bytes(contenido)
    with pytest.raises(ValueError) as fallo:
        bolsario.descargar({"items": [AAPL.item]})
    assert errores_al_cerrar() == [f"{fallo.typename}: {fallo.value}"[:200]]
    assert (fuentes.read_bytes(), pasarela.clientes) == (contenido, [])


def test_an_error_that_ends_the_download_is_reported_and_so_is_a_failure_to_disconnect(fuentes, monkeypatch):
    disconnect = ib_async.IB.disconnect

    def desconectar_mal(ib):
        if disconnect(ib):
            raise BrokenPipeError("al colgar")

    monkeypatch.setattr(ib_async.IB, "disconnect", desconectar_mal)
    Path(f"{mercado('accion_Y-DAX')}.tmp").mkdir()
    with pytest.raises(BrokenPipeError) as fallo:
        bolsario.descargar({"items": [AAPL.item, DAX.item, EURUSD.item], "velas": ["1d"]})
    assert errores_al_cerrar() == [f"IsADirectoryError: {fallo.value.__context__}"[:200], "BrokenPipeError: al colgar"]
    assert (estado()["hechos"], list(json.loads(fuentes.read_bytes()))) == (1, ["accion_Y-AAPL"])


def test_an_interruption_closes_the_status_and_passes_on(monkeypatch):
    def interrumpir(segundos):
        raise KeyboardInterrupt

    monkeypatch.setattr(time, "sleep", interrumpir)
    with pytest.raises(KeyboardInterrupt):
        bolsario.descargar({"items": [AAPL.item]})
    assert errores_al_cerrar() == ["KeyboardInterrupt: "]
    assert mercados() == {}
