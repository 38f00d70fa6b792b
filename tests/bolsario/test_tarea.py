"""The three orders as the interface gives them: child tasks, the real client and the fake gateway."""

import json
import os
import threading
from pathlib import Path

import ib_async
import pytest

import bolsario
import descargar
import generador
import rutas
import tareas
from apoyo import sin_esperas
from apoyo.pasarela import AAPL, COLGAR, DAX, DEMASIADAS, EURUSD, VERSION
from apoyo.procesos import correr_tarea


@pytest.fixture(autouse=True)
def entrada(monkeypatch):
    monkeypatch.setattr(tareas, "ENTRADA", sin_esperas.__file__)


def resultado() -> dict:
    return json.loads(Path(bolsario.RESULTADO).read_bytes())


def test_the_probe(pasarela, cerrado):
    puerto = pasarela.puerto
    assert correr_tarea("bolsario", "probar", puerto) == ""
    assert resultado() == {"ok": True, "puerto": puerto, "donde": f"puerto {puerto}", "version": VERSION}
    correr_tarea("bolsario", "probar", cerrado)
    assert list(resultado()) == ["ok", "texto"]
    assert resultado()["ok"] is False
    assert resultado()["texto"].startswith("No encuentro TWS ni IB Gateway abiertos con la API activada (Connection")


def test_from_a_search_to_files_that_the_engine_reads(pasarela):
    correr_tarea("bolsario", "buscar", pasarela.puerto, "DAX")
    assert Path(bolsario.RESULTADO).read_text("utf-8") == json.dumps(resultado(), ensure_ascii=False)
    indice, futuro = resultado()["resultados"]
    assert futuro["descripcion"] == "DAX · futuro continuo"

    ajeno = Path(rutas.MERCADOS, "indice_DAX.csv")
    ajeno.write_bytes(b"de otro origen")
    correr_tarea("bolsario", "descargar", json.dumps({"puerto": pasarela.puerto, "items": [indice]}))
    assert json.loads(Path(descargar.ESTADO).read_text())["errores"] == []
    assert ajeno.read_bytes() == b"de otro origen"
    for clave, tf, barra in [("DAX-IB", "1h", "1 hour"), ("Y-DAX", "1d", "1 day")]:
        d = generador.L.Laboratorio("indice").datos(clave, tf)
        assert list(map(list, zip(d.ts // 10**9, d.o, d.h, d.l, d.c, d.v, strict=True))) == DAX.velas(barra)


def test_a_bad_day_at_the_broker_loses_nothing(pasarela, datos, esperas):
    def guardado():
        return {
            ruta.name: ruta.read_bytes() for ruta in [*Path(rutas.MERCADOS).iterdir(), datos / "fuentes_datos.json"]
        }

    orden = {"puerto": pasarela.puerto, "items": [AAPL.item, DAX.item, EURUSD.item], "velas": ["1h"]}
    bolsario.descargar(orden)
    antes = guardado()
    assert len(antes) == 4

    pasarela.peticiones.clear()
    pasarela.percances = {2: DEMASIADAS, 4: COLGAR}
    orden["items"].insert(0, {"conId": 1, "simbolo": "NADA", "tipo": "STK"})
    correr_tarea("bolsario", "descargar", json.dumps(orden))
    final = json.loads(Path(descargar.ESTADO).read_text())
    assert (final["en_marcha"], final["total"], final["hechos"]) == (False, 4, 4)
    assert final["errores"] == [
        "NADA: bolsario no reconoce el contrato de NADA",
        f"AAPL 1h: historia incompleta: error 162: {DEMASIADAS.texto}",
        "DAX 1h: historia incompleta: ConnectionError('Not connected')",
        "EUR: Not connected",
    ]
    assert guardado() == antes


def test_a_stopped_task_has_recorded_what_it_wrote(pasarela, datos):
    lanzada = threading.Event()

    def parar():
        lanzada.wait()
        tareas.parar("ib")

    pasarela.percances[3] = parar
    orden = {"puerto": pasarela.puerto, "items": [AAPL.item, DAX.item], "velas": ["1d"]}
    proceso = tareas.lanzar("ib", "bolsario", ["descargar", json.dumps(orden)])
    lanzada.set()
    assert proceso.wait(120) != 0
    assert os.listdir(rutas.MERCADOS) == ["accion_Y-AAPL.csv"]
    assert list(json.loads((datos / "fuentes_datos.json").read_bytes())) == ["accion_Y-AAPL"]


@pytest.mark.parametrize("puerto", [[], [""], ["0"]])
def test_without_a_port_all_are_tried(pasarela, puerto):
    assert bolsario.tarea(["probar", *puerto]) is None
    assert resultado()["puerto"] == pasarela.puerto


@pytest.mark.parametrize(
    ("args", "texto"),
    [
        ([], "Orden desconocida"),
        (["vender", "7497"], "Orden desconocida"),
        (["vender", "x"], "invalid literal for int() with base 10: 'x'"),
        (["buscar", "0"], ""),
        (["buscar", "0", "dos palabras", "y otra"], "dos palabras" * 20),
        (["buscar", "0", "ñ" * 30], "ñ" * 300),
    ],
)
def test_an_error_becomes_the_answer(pasarela, monkeypatch, args, texto):
    def fallar(ib, buscado):
        raise RuntimeError(buscado * 20)

    monkeypatch.setattr(ib_async.IB, "reqMatchingSymbols", fallar)
    bolsario.tarea(args)
    assert resultado() == {"ok": False, "texto": texto}


def test_the_temporary_file_is_not_shared_with_other_tasks(datos):
    de_otra = Path(f"{bolsario.RESULTADO}.tmp")
    de_otra.write_text("a medias")
    bolsario.tarea([])
    assert list(datos.glob("*.tmp")) == [de_otra]
    assert de_otra.read_text() == "a medias"


def test_only_the_download_lowers_its_priority_and_lets_errors_out(monkeypatch):
    bajadas = []
    monkeypatch.setattr(tareas, "prioridad_baja", lambda: bajadas.append(1))
    for args, error in [(["descargar"], IndexError), (["descargar", "{"], json.JSONDecodeError)]:
        with pytest.raises(error):
            bolsario.tarea(args)
    assert not os.path.exists(bolsario.RESULTADO)
    bolsario.tarea([])
    assert len(bajadas) == 2
