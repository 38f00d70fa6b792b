"""Naming a genome and moving its numbers."""

import copy
import json


def clave(x) -> str:
    return json.dumps(x, sort_keys=True, separators=(",", ":"))


def _parametros(x) -> list[tuple[str, str | int]]:
    """(name, where) of each movable number; `where` is a position in `p` or a key of the genome."""
    de_la_senal = [(f"p{i}", i) for i in range(len(x.get("p") or []))]
    return de_la_senal + [(k, k) for k in ("stop", "tp", "barras") if x.get(k)]


def _mover(x, donde, f):
    """A new genome with one number scaled by `f`; None when rounding leaves it where it was."""
    y = copy.deepcopy(x)
    valores = y["p"] if isinstance(donde, int) else y
    antes = valores[donde]
    valores[donde] = max(2, round(antes * f)) if isinstance(antes, int) else max(0.1, round(antes * f, 2))
    return None if valores[donde] == antes else y
