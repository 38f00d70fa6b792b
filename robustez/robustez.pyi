"""The robustness test of one strategy, on the data before its reserve."""

from typing import Any

from _typeshed import StrPath

def cargar(ident: str, carpeta: StrPath | None = None) -> tuple[Any, ...]: ...
