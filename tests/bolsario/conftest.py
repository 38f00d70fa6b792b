import asyncio
import socket

import pytest

import bolsario
from apoyo.pasarela import Pasarela


@pytest.fixture(autouse=True)
def bucles(monkeypatch):
    """A task leaves its event loops for the end of its process to close. Here each test closes its own."""
    creados, crear = [], asyncio.new_event_loop
    monkeypatch.setattr(asyncio, "new_event_loop", lambda: creados.append(crear()) or creados[-1])
    yield creados
    for bucle in creados:
        bucle.set_exception_handler(lambda *_: None)  # or a dropped request is logged in some later test
        bucle.run_until_complete(asyncio.sleep(0))  # a disconnected socket closes on the next turn
        bucle.close()
    asyncio.set_event_loop(None)


@pytest.fixture
def cerrado():
    """A port where nothing listens."""
    with socket.socket() as reserva:
        reserva.bind(("127.0.0.1", 0))
        yield reserva.getsockname()[1]


@pytest.fixture
def pasarela(cerrado, monkeypatch):
    """The gateway, on the second of the usual ports. Nobody may ask it for more than it knows how to give."""
    with Pasarela() as pasarela:
        monkeypatch.setattr(bolsario, "PUERTOS", (cerrado, pasarela.puerto))
        yield pasarela
    assert pasarela.inesperados == []
