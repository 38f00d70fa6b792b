"""The robustness test of one strategy, on the data before its reserve.

`lab`, `cfg`, `x` and `mb` are the runner, the configuration, the genome and the markets that `cargar` gives.
Instants are nanoseconds since the epoch. Annual returns and drawdowns are percentages.
"""

from collections.abc import Iterable, Sequence
from types import ModuleType
from typing import Any, TypeAlias

from _typeshed import StrPath
from numpy.random import Generator
from numpy.typing import ArrayLike

_Registro: TypeAlias = dict[str, Any]
_Operacion: TypeAlias = Sequence[Any]  # position 2 is its return, as a fraction

G: ModuleType  # the engine, `generador`
L: Any  # `generador.L`
rng: Generator  # seeded with 2026 on loading; every stage draws from it

def cargar(
    ident: str, carpeta: StrPath | None = None
) -> tuple[_Registro, Any, _Registro, Any, _Registro, tuple[int, int, int, int]]:
    """(record, lab, cfg, mb, x, (ta, corte, tr, tb)). `SystemExit` when neither bank nor archives have it.

    `carpeta` points the engine at another folder for the rest of the process.
    """

def evaluar(
    lab: Any, cfg: _Registro, x: _Registro, mb: Any, a: int, z: int
) -> tuple[_Registro | None, list[_Operacion]]:
    """The measures and the trades of one backtest; `(None, [])` when it fails."""

def nota(m: _Registro | None, min_ops: int) -> float:
    """The engine's score; -99.0 without measures."""

def mutar(x: _Registro, n_cambios: int | None = None) -> _Registro | None:
    """A random neighbour of a genome; None when no move took effect."""

def optimizar(
    lab: Any,
    cfg: _Registro,
    x: _Registro,
    mb: Any,
    a: int,
    z: int,
    presupuesto: int = 40,
    modo: str = "genetico",
    min_ops: int = 30,
) -> tuple[_Registro, _Registro | None, float, int]:
    """(best genome, its measures, its score, distinct genomes tried). The other `modo` is "rejilla"."""

def walk_forward(
    lab: Any,
    cfg: _Registro,
    x: _Registro,
    mb: Any,
    ta: int,
    tr: int,
    tramos: int = 5,
    fuera: float = 0.25,
    presupuesto: int = 25,
    anclado: bool = False,
) -> _Registro:
    """`ok`, `tramos`, `fuera`, `wfe`, `tramos_ganadores`, `dentro_medio`."""

def matriz_wf(
    lab: Any,
    cfg: _Registro,
    x: _Registro,
    mb: Any,
    ta: int,
    tr: int,
    presupuesto: int = 15,
    tramos: Sequence[int] = (3, 5, 7, 10),
    fueras: Sequence[float] = (0.15, 0.2, 0.25, 0.3),
) -> _Registro:
    """`ok` (some 3 × 3 block passes), `aprobadas`, `total`, `detalle`. Prints a line for each cell."""

def spp(lab: Any, cfg: _Registro, x: _Registro, mb: Any, ta: int, tr: int, n: int = 120) -> _Registro:
    """Parameter permutation: `ok`, `variantes`, `ganadoras`, `mediana`, `p5`, `original`."""

def _caida(r: ArrayLike) -> float: ...
def montecarlo_operaciones(
    ops: Iterable[_Operacion], anos: float, n: int = 8000, coste: float = 0.0005, base: float | None = None
) -> _Registro:
    """`ok` and the worst 5 % of each study; with fewer than 10 trades, `ok` and `motivo`."""

def montecarlo_visual(ident: str, n: int = 8000, lineas: int = 60, puntos: int = 120) -> _Registro:
    """The data of the Monte Carlo chart; with fewer than 10 trades, `ok` and `texto`. Leaves `rng` alone."""

def montecarlo_precios(
    lab: Any,
    cfg: _Registro,
    x: _Registro,
    mb: Any,
    ta: int,
    tr: int,
    n: int = 30,
    ruido: float = 0.1,
    base: float | None = None,
) -> _Registro:
    """Backtests on altered prices: `ok`, `repeticiones`, `ganadoras`, `mediana`, `p5`."""

def main(ident: str, carpeta: StrPath | None = None, rapido: bool = False) -> _Registro:
    """Run every stage, print the report and store the summary. Gives each stage's result and `veredicto`.

    `ValueError` when the strategy's own backtest gives no measures.
    """

def tarea(args: Sequence[str]) -> None:
    """The task "robustez <ID> [rapido]"."""
