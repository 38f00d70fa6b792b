"""Background tasks: child processes of the application, their records, and a lock between processes."""

from collections.abc import Iterable
from contextlib import AbstractContextManager
from subprocess import Popen
from typing import IO, Any

from _typeshed import StrPath

ENTRADA: str

def _orden(nombre: str, args: Iterable[object]) -> list[str]: ...
def _ficha(clave: object) -> str: ...
def lanzar(
    clave: object,
    nombre: str,
    args: Iterable[object] = (),
    log: StrPath | None = None,
    esperar: bool = False,
    salida: IO[Any] | None = None,
) -> Popen[bytes]:
    """Start the task `nombre` and record it under `clave`. Its output goes to `salida`, else to its log."""

def registrar_propia(clave: object, nombre: str, args: Iterable[object] = ()) -> None:
    """Record the calling process as a task."""

def info(clave: object) -> dict[str, Any] | None:
    """The record (`pid`, `nombre`, `args`, `inicio`) of a live task. That of an ended one is deleted."""

def viva(clave: object) -> bool: ...
def pid_vivo(pid: object) -> bool: ...
def parar(clave: object) -> bool:
    """Ask a task and its children to end, without waiting. False when there is no live task."""

def parar_todas() -> None: ...
def prioridad_baja() -> None: ...
def candado(ruta: StrPath) -> AbstractContextManager[None]:
    """An exclusive lock between processes and threads, kept in `ruta` + ".lock". Not re-entrant."""
