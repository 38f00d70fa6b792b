"""The download task: its order, its status record, and surviving a kill or a full disk."""

import itertools
import json
import re
import signal
import threading
from pathlib import Path

import pytest

import descargar
import tareas
from apoyo.procesos import arrancar_python, correr_tarea, esperar_a
from apoyo.respuestas import camino_de_yahoo, grafico_de_yahoo, trozo_de_dukascopy, zip_de


@pytest.fixture(autouse=True)
def rebajas(monkeypatch) -> list:
    """Calls for a lower priority, which would otherwise stay with the test process."""
    llamadas = []
    monkeypatch.setattr(tareas, "prioridad_baja", lambda: llamadas.append(True))
    return llamadas


def estado() -> dict:
    return json.loads(Path(descargar.ESTADO).read_text())


@pytest.mark.parametrize("args", [[], [""], ["duka:forex:EURUSD:5m, duka:forex:EURUSD:1h,,", "1", "sobra"]])
def test_without_ids_there_is_only_the_final_record(rebajas, args):
    descargar.tarea(args)
    hora = r'"\d\d/\d\d/\d{4} \d\d:\d\d"'
    registro = r'{"en_marcha": false, "total": 0, "hechos": 0, "actual": "", "errores": \[\], '
    assert re.fullmatch(f'{registro}"inicio": {hora}, "fin": {hora}}}', Path(descargar.ESTADO).read_text())
    assert rebajas == [True]


def test_years_that_are_no_number_end_the_task_before_any_write():
    with pytest.raises(ValueError):
        descargar.tarea(["yahoo:etf:SPY:1d", "dos"])
    assert not Path(descargar.ESTADO).exists()


@pytest.mark.parametrize(("anos", "meses", "dias"), [([], 25, 522), (["0.1"], 2, 26)])
def test_dukascopy_goes_last_and_the_years_reach_the_jobs(monkeypatch, reloj, anos, meses, dias):
    pedidos = []
    monkeypatch.setattr(descargar, "bajar", lambda url, **_: pedidos.append(re.search("[A-Z]{3,}", url)[0]) or b"")
    ids = "duka:forex:EURUSD:1h,yahoo:etf:SPY:1d,malo,binance:etf:BTC:5m,duka:materia:XAUUSD:1m,yahoo:etf:SPY:1d"
    descargar.tarea([ids, *anos])
    assert [(sim, len(list(grupo))) for sim, grupo in itertools.groupby(pedidos)] == [
        ("SPY", 1), ("BTC", meses), ("SPY", 1), ("EURUSD", 132), ("XAUUSD", dias)
    ]  # fmt: skip
    assert (estado()["total"], estado()["hechos"]) == (5, 5)


def test_each_outcome_has_its_line(monkeypatch, reloj):
    vistos = []

    def bajar(url, **_):
        if "/chart/" in url:
            vistos.append([estado()[clave] for clave in ("en_marcha", "hechos", "actual")])
        if "ROTO" in url:
            raise ValueError("ñ" * 200)
        return grafico_de_yahoo([1], open=[1], high=[1], low=[1], close=[1]) if "BUENO" in url else None

    monkeypatch.setattr(descargar, "bajar", bajar)
    descargar.tarea(["duka:forex:EURUSD:1m,yahoo:etf:ROTO:1h,yahoo:etf:BUENO:5m,yahoo:etf:MUDO:1d", "0.01"])
    assert vistos == [[True, 0, "ROTO 1h"], [True, 1, "BUENO 5m"], [True, 2, "MUDO 1d"]]
    assert estado()["errores"] == [
        "yahoo:etf:ROTO:1h: ValueError('".ljust(160, "ñ"),
        "MUDO 1d: la fuente no respondió (se retomará la próxima vez)",
        "EURUSD 1m: faltan 3 días (Dukascopy no respondió): vuelve a pulsar «Descargar» y se completan",
    ]


def test_an_interruption_ends_the_task(monkeypatch):
    monkeypatch.setattr(descargar, "bajar", lambda _: signal.raise_signal(signal.SIGINT))
    with pytest.raises(KeyboardInterrupt):
        descargar.tarea(["yahoo:etf:SPY:1d,yahoo:etf:QQQ:1d"])
    assert (estado()["en_marcha"], estado()["actual"], "fin" in estado()) == (True, "SPY 1d", False)


IDS = "duka:forex:EURUSD:1h,binance:cripto:BTCUSDT:1h,yahoo:etf:SPY:1d"
UN_MES = trozo_de_dukascopy((hora * 3600, 1, 2, 3, 4, 5.0) for hora in range(100))


def responder(peticion) -> bytes | int:
    if peticion.path.startswith(camino_de_yahoo("SPY")):
        return grafico_de_yahoo([1], open=[1], high=[1], low=[1], close=[1])
    if peticion.path.endswith("2021-01.zip"):
        return zip_de("1609459200000,1,2,3,4,5")
    return UN_MES if re.search("/datafeed/EURUSD/20(1[7-9]|2[0-4])", peticion.path) else 404


def matar_a_medias(servicio, mercados):
    muerta = threading.Event()
    servicio.por_defecto = lambda p: muerta.wait(60) and None if "EURUSD/2020" in p.path else responder(p)
    proceso = tareas.lanzar("descargar", "descargar", [IDS])
    esperar_a((mercados / "forex_EURUSD.csv").exists)
    proceso.kill()
    muerta.set()
    assert proceso.wait() == -signal.SIGKILL


def con_el_disco_lleno(al_llenarse: str) -> int:
    codigo = f"""
        import resource, signal, descargar
        signal.signal(signal.SIGXFSZ, signal.{al_llenarse})
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        resource.setrlimit(resource.RLIMIT_FSIZE, (100_000, 100_000))
        descargar.tarea([{IDS!r}])
    """
    with arrancar_python(codigo) as proceso:
        return proceso.wait()


def matar_mientras_guarda(*_):
    assert con_el_disco_lleno("SIG_DFL") == -signal.SIGXFSZ


def fallar_al_guardar(*_):
    assert con_el_disco_lleno("SIG_IGN") == 0
    [error] = estado()["errores"]
    assert error.startswith("duka:forex:EURUSD:1h: OSError(27, ")


@pytest.mark.parametrize("desastre", [matar_a_medias, matar_mientras_guarda, fallar_al_guardar])
def test_a_disaster_leaves_whole_files_and_the_next_run_completes_them(servicio, mercados, desastre):
    def archivos():
        return {ruta.name: ruta.read_bytes() for ruta in mercados.iterdir()}

    servicio.por_defecto = responder
    descargar.tarea([IDS])
    enteros = archivos()
    assert len(enteros) == 4
    for nombre in enteros:
        (mercados / nombre).unlink()

    desastre(servicio, mercados)
    a_medias, todas = (a["forex_EURUSD.csv"].splitlines(keepends=True) for a in (archivos(), enteros))
    assert set() < set(a_medias) < set(todas)

    servicio.por_defecto = responder
    assert correr_tarea("descargar", IDS) == ""
    assert (archivos(), estado()["errores"]) == (enteros, [])
