"""Real child processes."""

import os
import subprocess
import sys
import textwrap
import time
from pathlib import Path

import rutas
import tareas
from apoyo import ANFITRION, RAIZ

RUTA_DE_IMPORTACION = os.pathsep.join(map(str, (ANFITRION, ANFITRION / "modulos", RAIZ / "tests")))


def arrancar_python(codigo: str, *args, **opciones) -> subprocess.Popen:
    """A fresh interpreter that can import the host, the modules and this package."""
    return subprocess.Popen(
        [sys.executable, "-u", "-c", textwrap.dedent(codigo), *map(str, args)],
        env=os.environ | {"PYTHONPATH": RUTA_DE_IMPORTACION, "PYTHONIOENCODING": "utf-8"},
        cwd=rutas.USUARIO,
        stdout=subprocess.PIPE,
        encoding="utf-8",
        **opciones,
    )


def en_otro_proceso(codigo: str, *args) -> str:
    """What `codigo` prints in a fresh interpreter, which must end well."""
    with arrancar_python(codigo, *args, stderr=subprocess.PIPE) as proceso:
        salida, errores = proceso.communicate()
    assert proceso.returncode == 0, errores
    return salida


def correr_tarea(nombre: str, *args) -> str:
    """Run a task to its end as the application does, and give its log. It must end well."""
    proceso = tareas.lanzar(nombre, nombre, args, esperar=True)
    log = Path(rutas.REGISTROS, f"{nombre}.log").read_text(encoding="utf-8")
    assert proceso.returncode == 0, log
    return log


def esperar_a(condicion, segundos: float = 60):
    """Poll until `condicion()` is true, and give its value."""
    limite = time.monotonic() + segundos
    while not (valor := condicion()):
        assert time.monotonic() < limite, "the condition never came true"
        time.sleep(0.01)
    return valor
