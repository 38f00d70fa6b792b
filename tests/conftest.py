"""Every test runs in a user folder of its own, with spaces and accents in its path."""

import atexit
import os
import shutil
import signal
import sys
import tempfile
import time
from pathlib import Path

import pytest
from hypothesis import HealthCheck, settings

# Importing the host creates the user folder and fixes the modules' paths, so this comes first.
AL_IMPORTAR = os.environ["VARDELO_DATOS"] = tempfile.mkdtemp(prefix="vardelo-")
atexit.register(shutil.rmtree, AL_IMPORTAR, ignore_errors=True)

import rutas  # noqa: E402
from apoyo import MODULOS  # noqa: E402
from apoyo.servicio import VARIABLES, Servicio  # noqa: E402

# A shell starts its background jobs deaf to Ctrl-C, and some tests send one.
signal.signal(signal.SIGINT, signal.default_int_handler)

settings.register_profile(
    "vardelo",
    deadline=None,
    derandomize=bool(os.environ.get("CI")),
    database=None,
    suppress_health_check=[HealthCheck.function_scoped_fixture, HealthCheck.too_slow],
)
settings.load_profile("vardelo")


@pytest.fixture(autouse=True)
def datos(tmp_path, monkeypatch) -> Path:
    """The user folder. Child processes and the path constants of the loaded modules all follow it."""
    carpeta = tmp_path / "datos de Ñuño"
    monkeypatch.setenv("VARDELO_DATOS", str(carpeta))
    for modulo in filter(None, map(sys.modules.get, ("rutas", "generador", *MODULOS))):
        for nombre, valor in list(vars(modulo).items()):
            if isinstance(valor, str) and valor.startswith(AL_IMPORTAR):
                monkeypatch.setattr(modulo, nombre, str(carpeta) + valor.removeprefix(AL_IMPORTAR))
    rutas.crear_carpetas()
    return carpeta


@pytest.fixture(autouse=True)
def sin_internet(monkeypatch):
    """A test that forgets to start its own service meets a closed port on this machine."""
    for variable in VARIABLES:
        monkeypatch.setenv(variable, "http://127.0.0.1:9")
    monkeypatch.setenv("no_proxy", "*")


@pytest.fixture
def servicio(sin_internet, monkeypatch):
    """One loopback service in the place of all the public ones, for child tasks too."""
    with Servicio() as servicio:
        for variable in VARIABLES:
            monkeypatch.setenv(variable, servicio.direccion)
        yield servicio


@pytest.fixture
def esperas(monkeypatch) -> list[float]:
    """The waits that were asked for. None of them is made."""
    pedidas = []
    monkeypatch.setattr(time, "sleep", pedidas.append)
    return pedidas


@pytest.fixture(scope="session")
def muestras() -> Path:
    """Files written by the real services."""
    if not os.environ.get("VARDELO_MUESTRAS"):
        pytest.skip("VARDELO_MUESTRAS does not name the folder of real samples")
    return Path(os.environ["VARDELO_MUESTRAS"])
