"""Each heavy operation beside its plain NumPy/pandas version. One file a module; see `caso`."""

import operator
from collections.abc import Callable
from dataclasses import dataclass
from typing import Any


@dataclass
class Duelo:
    """Two ways to one answer. Only the calls of `llano` and `nuestro` are timed."""

    llano: Callable[[], Any]
    nuestro: Callable[[], Any]
    iguales: Callable[[Any, Any], bool] = operator.eq
    antes: Callable[[], Any] = lambda: None  # runs before every timed call
    nota: Callable[[], str] = str  # a remark to print under the table


CASOS: dict[str, Callable[[], Duelo]] = {}


def caso(nombre: str):
    """Register a function that prepares a duel. It runs in a fresh process, in an empty user folder."""

    def registrar(preparar: Callable[[], Duelo]):
        CASOS[nombre] = preparar
        return preparar

    return registrar
