"""The application's folders and settings. Importing this module creates the folders."""

import os
import sys

VERSION = "1.0.0"
CONGELADO = bool(getattr(sys, "frozen", False))
RECURSOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "web")

USUARIO = os.path.abspath(os.environ.get("VARDELO_DATOS") or os.path.expanduser("~/Vardelo"))
MERCADOS = os.path.join(USUARIO, "mercados")
MINUTOS = os.path.join(USUARIO, "minutos")
CARTERAS = os.path.join(USUARIO, "carteras")
REGISTROS = os.path.join(USUARIO, "registros")
TAREAS = os.path.join(USUARIO, "tareas")


def crear_carpetas() -> None:
    for carpeta in (MERCADOS, MINUTOS, REGISTROS, TAREAS):
        os.makedirs(carpeta, exist_ok=True)


crear_carpetas()
