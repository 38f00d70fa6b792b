"""MetaTrader 5: finding terminals, working out their servers' clocks, and importing their candles in UTC."""

from collections.abc import Iterable, Mapping
from re import Pattern
from typing import Any, Literal, TypeAlias

import numpy as np
import pandas as pd
from _typeshed import StrPath
from numpy.typing import ArrayLike, NDArray

_Regla: TypeAlias = Literal["europa", "eeuu", "ninguno"]

SCRIPT: str
CARPETA_SCRIPT: str
FUENTES: str
SERVIDORES: str
TF: dict[str, str]
DIVISAS: set[str]
INDICES_EEUU: Pattern[str]
REFERENCIAS: list[tuple[str, str]]

def instalaciones() -> list[str]:
    """The real paths of the terminals' MQL5 folders, sorted."""

def instalar_script() -> list[str]:
    """Copy the export script into every terminal, and give the folders that got it."""

def exportados() -> list[dict[str, Any]]:
    """A record (`ruta`, `simbolo`, `tf`, `servidor`, `clase`, `descripcion`, `velas`, `fecha`) for each export."""

def cabecera(ruta: StrPath) -> dict[str, str] | None:
    """The pairs of an export's first line. None for a file that cannot be read or is no export."""

def clase_de(c: Mapping[str, str | None]) -> str:
    """The market class that a header's `ruta` and `simbolo` point to."""

def _verano(utc: ArrayLike, regla: _Regla) -> NDArray[np.int64]: ...
def a_utc(t_srv: ArrayLike, w: int, regla: _Regla, diario: bool = False) -> NDArray[np.int64]:
    """Server times as UTC seconds, for a clock `w` hours ahead in winter. Daily candles keep their date."""

def describir(srv: Mapping[str, Any] | None) -> str: ...
def ancla_ny(simbolo: str, clase: str) -> int | None:
    """The New York hour at which that market opens on Sunday, if it is known."""

def detectar(t_srv: ArrayLike, ancla: int) -> tuple[int, _Regla, float] | None:
    """The clock that puts the most week openings at that hour, with their share. None under 20 weeks."""

def _binance(par: str, meses: Iterable[tuple[int, int]]) -> pd.Series | None: ...
def detectar_referencia(t_srv: ArrayLike, cierres: ArrayLike, par: str) -> tuple[int, _Regla, float, float] | None:
    """The clock under which hourly closes best follow a Binance pair, with its correlation and its lead."""

def importar(
    rutas_csv: Iterable[StrPath] | None, manual: Mapping[str, Mapping[str, Any]] | None = None
) -> tuple[bool, str, list[dict[str, Any]]]:
    """Write exports as market files, and give (whether any was written, a message, a record for each).

    `manual` forces the clocks of some servers, for good: `{"Demo": {"desfase": 2, "regla": "eeuu"}}`.
    """

def _leer(p: StrPath, defecto: Any) -> Any: ...
def _guardar(p: StrPath, d: Any) -> None: ...
