"""Strategies as the MQL5 source of MetaTrader 5 Expert Advisors."""

from collections.abc import Iterable
from typing import Any, SupportsFloat, TypeAlias

_Numero: TypeAlias = SupportsFloat | str

AQUI: str
"""The folder of "plantilla.mq5" and "biblioteca.mqh", which are read again at each export."""
EXPORTADAS: str
SOPORTADAS: list[str]
"""The signal families that can be exported, sorted."""
SEG_TF: dict[str, int]
"""The higher timeframes that a filter may name, in seconds."""
TF: dict[str, tuple[str, int, int]]
"""For each strategy timeframe: the MQL5 period, its minutes, and the seconds over which candles are joined."""

def f(x: _Numero) -> str:
    """An MQL5 double literal."""

def _i(x: _Numero) -> str:
    """An MQL5 integer literal: the nearest integer, ties to even."""

def senal(fam: str, p: Iterable[_Numero] | None) -> str | None:
    """The body of `bool Senal(int i, int lado)`. None for an unknown family."""

def filtro(z: dict[str, Any]) -> tuple[str, str] | None:
    """A filter's declarations and its condition at candle `i`. None for an unknown type."""

def filtro_completo(z: dict[str, Any], j: int) -> tuple[str | None, str | None]:
    """A filter's line and, on a higher timeframe, the function `FiltroSup<j>` that the line calls."""

def exportable(x: dict[str, Any]) -> tuple[bool, str]:
    """Whether there is code for the strategy's signal and filters, and the reason when there is not."""

def exportar(x: dict[str, Any]) -> dict[str, Any]:
    """Write one file for each market of the strategy into `EXPORTADAS`.

    The answer has `ok`, `ruta`, `nombre` and `codigo` of the first file, `texto`, and `archivos` with the
    record of each one. A strategy that is not exportable gives only `ok` false and `texto`. A whole number that
    MQL5's `int` cannot hold, where the file would use it, is a `ValueError`, and nothing is written.
    """

def _exportar_uno(
    x: dict[str, Any], fraccion: _Numero = 1.0, sufijo: str = "", cartera: list[str] | None = None
) -> dict[str, Any]: ...
