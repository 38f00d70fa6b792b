"""Price history from public sources: the catalogue, the market search, and downloads that resume.

A job gives True when its market is complete, False when the source did not answer, or a text for the user.
"""

from collections.abc import Callable, Container, Iterable, Iterator, Mapping, Sequence
from re import Pattern
from ssl import SSLContext
from threading import Lock
from typing import Any, Literal, TypeAlias

from _typeshed import StrPath

_Aviso: TypeAlias = Callable[[str], object]

ESTADO: str
UA: dict[str, str]
CATALOGO: dict[str, list[tuple[str, str, str]]]
VELAS: dict[str, tuple[str, ...]]
SIMBOLO_OK: Pattern[str]
TIPO_YAHOO: dict[str, str]
ES_EN: dict[str, str]
CRIPTO_NOMBRES: dict[str, str]
HILOS_DUKA: int
_SSL: SSLContext
_BINANCE: dict[str, Any]
_CERROJO_B: Lock

def id_valido(i: str) -> bool:
    """Whether `i` is "fuente:clase:símbolo:velas", with a symbol that cannot leave the data folders."""

def catalogo() -> list[dict[str, Any]]:
    """A record (`id`, `clase`, `sim`, `nombre`, `fuente`, `velas`, `descargado`) for each market and timeframe."""

def _binance_pares() -> list[str]: ...
def buscar(q: str, hay: Container[tuple[str, str]]) -> list[dict[str, Any]]:
    """Up to 40 records (`clase`, `sim`, `nombre`, `fuente`, `origen`, `ids`, `descargado`).

    `hay` holds the (class, market key) pairs that already have data.
    """

def _contexto_ssl() -> SSLContext: ...
def bajar(url: str, intentos: int = 4, espera: float = 4, tiempo: float = 60) -> bytes | None:
    """The body at an http or https address; empty for a 404; None when every attempt failed."""

def _leer(ruta: StrPath) -> dict[int, list[str]]: ...
def guardar(ruta: StrPath, filas: Mapping[int, Iterable[object]]) -> None:
    """Replace a market file, in one step, with these rows in the order of their keys."""

def meses(ini: tuple[int, int], fin: tuple[int, int]) -> Iterator[tuple[int, int]]:
    """The (year, month) pairs from `ini` to `fin`, both included."""

def _vacios(ruta: StrPath) -> set[str]: ...
def _duka_lote(
    ruta: StrPath, filas: dict[int, list[Any]], trozos: Iterable[tuple[str, str, int]], aviso: _Aviso, texto: str
) -> int: ...
def duka_horas(sim: str, clase: str, aviso: _Aviso) -> Literal[True] | str:
    """Complete the hourly history since 2016."""

def duka_minutos(sim: str, clase: str, anos: float, aviso: _Aviso) -> Literal[True] | str:
    """Complete the minute history of the last `anos` years, up to yesterday."""

def binance(sim: str, v: str, anos: float, aviso: _Aviso) -> bool | str:
    """Go on from the newest stored month; without one, from 2018 ("1h") or from `anos` years ago."""

def yahoo(sim: str, clase: str, v: str, aviso: _Aviso) -> bool | str:
    """Rebuild the adjusted daily history since 2012, or merge the last 730 ("1h") or 60 ("5m") days."""

def tarea(args: Sequence[str]) -> None:
    """The task `descargar <id1,id2,…> [años_de_minutos]`. Its progress is in the file `ESTADO`."""
