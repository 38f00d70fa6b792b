"""Interactive Brokers history, read from the TWS or IB Gateway of this computer. `ib_async` is imported at use."""

from collections.abc import Callable, Mapping, Sequence
from typing import Any

from ib_async import IB, BarData, Contract

CLIENTE: int
PUERTOS: tuple[int, ...]
NOMBRE_PUERTO: dict[int, str]
CLASE: dict[str, str]
PRECIO: dict[str, str]
RESULTADO: str

def _ib(puerto: int | str) -> IB: ...
def conectar(puerto: int | str | None = None) -> tuple[IB, int]:
    """A read-only client, which the caller must disconnect, and its port. `ConnectionError` when none answers."""

def probar(puerto: int | str | None = None) -> dict[str, Any]:
    """Which program answers: `ok`, `puerto`, `donde`, `version`."""

def buscar(texto: str, puerto: int | str | None = None) -> dict[str, Any]:
    """`ok`, `puerto` and up to 30 `resultados`.

    Each has `conId`, `simbolo`, `tipo`, `bolsa`, `moneda`, `descripcion` and `clase`.
    """

def _contrato(ib: IB, x: Mapping[str, Any]) -> Contract: ...
def _pedir(ib: IB, c: Contract, fin: str, trozo: str, barra: str, precio: str) -> list[BarData]: ...
def _historia(
    ib: IB, c: Contract, tipo: str, velas: str, anos: float, aviso: Callable[[str], object]
) -> list[list[float]]: ...
def descargar(orden: Mapping[str, Any]) -> None:
    """Write the history of the order's `items` (search results) as market files, reporting in `descargar.ESTADO`.

    `velas` defaults to "1h" and "1d", `anos` to 10 (0.5 to 20), `puerto` to the first that answers.
    """

def tarea(args: Sequence[str]) -> None:
    """`probar <puerto>` and `buscar <puerto> <texto>` answer in `RESULTADO`; `descargar <json>` runs an order."""
