"""Portfolios of weakly correlated strategies: candidates, daily series, measures and the greedy build."""

from collections.abc import Mapping, Sequence
from typing import Any

import pandas as pd
from numpy.typing import ArrayLike

CARPETA: str
CACHE: str
OBJETIVOS: dict[str, str]

def candidatas() -> list[dict[str, Any]]:
    """The strategies that passed the exam, by id: `id`, `mercado`, `tf`, `lado`, `regla`, `bot`, `pro`, `ciegas`."""

def serie(ident: str) -> tuple[pd.Series[float], str]:
    """A strategy's daily returns up to its reserve, and the date on which its selection period ends.

    The backtest runs only when `CACHE` holds nothing for this genome and these time bounds.
    """

def medidas(r: ArrayLike) -> dict[str, float | None]:
    """`anual`, `caida`, `sharpe`, `ret_dd`, `estabilidad`, `ulcer` and `volatilidad` of daily returns.

    A measure is None when it is not finite, and all are under 20 days.
    """

def pesos_de(df: pd.DataFrame, modo: object) -> pd.Series[float]:
    """A weight for each column: by inverse volatility when `modo` is "volatilidad", else equal."""

def combinar(df: pd.DataFrame, modo: object) -> tuple[pd.Series[float], pd.Series[float]]:
    """The daily returns of the columns held at constant weights, and those weights."""

def valor(m: Mapping[str, float | None], objetivo: str) -> float:
    """The measure `objetivo`, or -1e9 when it is missing."""

def construir(p: Mapping[str, Any]) -> dict[str, Any]:
    """Build a portfolio. The result always has `ok`, `texto` and `errores` (by id, why a strategy has no series).

    Every key of `p` is optional: `ids`; `obligatorias`, ids that enter in any case; `objetivo`, a key of `OBJETIVOS`
    ("sharpe"); `max_n`, 2 to 10 (4); `max_corr`, on weekly returns (0.5); `pesos`, as `modo` above ("iguales").
    """

def tarea(args: Sequence[str]) -> None:
    """Build the request in the JSON file `args[0]`, and write the result, with its `peticion`, to `args[1]`."""
