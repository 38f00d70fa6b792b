"""Finding the broker program and connecting to it."""

import asyncio
import json
from types import SimpleNamespace

import ib_async
import pytest

import bolsario
from apoyo.pasarela import VERSION, Pasarela
from apoyo.procesos import en_otro_proceso

NADIE = "No encuentro TWS ni IB Gateway abiertos con la API activada"


@pytest.fixture
def red(monkeypatch):
    """The usual ports may be in real use, so the client only pretends. `errores` holds None for a port that answers."""
    red = SimpleNamespace(intentos=[], errores={})

    def connect(ib, direccion, puerto, /, **opciones):
        red.intentos.append((direccion, puerto, opciones, ib.RequestTimeout))
        if error := red.errores.get(puerto, ConnectionRefusedError(puerto)):
            raise error

    monkeypatch.setattr(ib_async.IB, "connect", connect)
    return red


def test_the_first_port_that_answers_is_used(pasarela, cerrado, bucles, monkeypatch):
    with Pasarela() as otra:
        monkeypatch.setattr(bolsario, "PUERTOS", (cerrado, pasarela.puerto, otra.puerto))
        ib, puerto = bolsario.conectar()
    assert (puerto, ib.isConnected(), pasarela.clientes, otra.clientes) == (pasarela.puerto, True, [917], [])
    assert len(bucles) == 2
    assert asyncio.get_event_loop() is bucles[1]
    ib.disconnect()


@pytest.mark.parametrize(
    ("puerto", "probados"),
    [*((ninguno, [7497, 7496, 4002, 4001]) for ninguno in (None, 0, "")), (4002, [4002]), ("7500", [7500])],
)
def test_which_ports_are_tried_and_how(red, puerto, probados):
    with pytest.raises(ConnectionError) as fallo:
        bolsario.conectar(puerto)
    assert str(fallo.value) == f"{NADIE} (ConnectionRefusedError({probados[-1]}))"
    opciones = {"clientId": 917, "readonly": True, "timeout": 6}
    assert red.intentos == [("127.0.0.1", probado, opciones, 90) for probado in probados]


def test_only_the_cause_is_cut_short(red):
    red.errores[4001] = OSError("ñ" * 200)
    with pytest.raises(ConnectionError) as fallo:
        bolsario.conectar()
    assert str(fallo.value) == f"{NADIE} (OSError('{'ñ' * 109}"


def test_a_bad_port_or_an_interruption_ends_the_search(red):
    with pytest.raises(ValueError, match="invalid literal"):
        bolsario.conectar("tws")
    red.errores[7497] = KeyboardInterrupt()
    with pytest.raises(KeyboardInterrupt):
        bolsario.conectar()
    assert len(red.intentos) == 1


def test_the_probe_names_the_program(red):
    red.errores = dict.fromkeys([7497, 7496, 4002, 4001])
    assert [bolsario.probar(puerto)["donde"] for puerto in red.errores] == [
        "TWS · cuenta demo",
        "TWS · cuenta real",
        "IB Gateway · demo",
        "IB Gateway · real",
    ]


def test_the_probe_disconnects_whether_or_not_it_can_answer(pasarela, monkeypatch):
    monkeypatch.setattr(ib_async.IB, "__del__", lambda ib: None)  # or it would do the job
    puerto = pasarela.puerto
    esperada = {"ok": True, "puerto": puerto, "donde": f"puerto {puerto}", "version": VERSION}
    assert list(bolsario.probar(str(puerto)).items()) == list(esperada.items())

    monkeypatch.delattr(bolsario, "NOMBRE_PUERTO")
    with pytest.raises(AttributeError):
        bolsario.probar(puerto)
    assert all(pasarela.despedidas.acquire(timeout=30) for _ in range(2))


def test_the_module_loads_without_its_dependencies(datos):
    salida = en_otro_proceso("""
        import sys
        sys.modules.update(dict.fromkeys(["ib_async", "pandas", "numpy", "descargar", "tareas"]))
        import bolsario
        print("asyncio" in sys.modules)
        bolsario.tarea(["probar"])
    """)
    assert salida == "False\n"
    respuesta = json.loads((datos / "bolsario_resultado.json").read_bytes())
    assert respuesta["texto"].startswith(f"{NADIE} (ModuleNotFoundError('import of ib_async")
