import datetime as dt
import time
from pathlib import Path

import pytest

import rutas


@pytest.fixture
def reloj():
    """Stops the clock, on 18 December 2026 until it is called with another UTC instant or local zone."""
    with pytest.MonkeyPatch.context() as parche:

        def parar(instante: str, zona: str = "UTC0"):
            segundos = dt.datetime.fromisoformat(instante).replace(tzinfo=dt.UTC).timestamp()
            parche.setattr(time, "time", lambda: segundos)
            parche.setenv("TZ", zona)
            time.tzset()

        parar("2026-12-18 12:00")
        yield parar
    time.tzset()


@pytest.fixture
def mercados(datos) -> Path:
    return Path(rutas.MERCADOS)


@pytest.fixture
def minutos(datos) -> Path:
    return Path(rutas.MINUTOS)
