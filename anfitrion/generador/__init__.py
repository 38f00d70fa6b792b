"""A small stand-in for the application's strategy engine: its files, its genomes and a real backtest.

This file is the whole of what the modules call. The paths are read at each operation, because
`robustez.cargar` may point them at another folder.
"""

import json
import os

import rutas
import tareas

from . import laboratorio as L
from .genoma import _mover, _parametros, clave
from .textos import apalancamiento, historia_necesaria, reglas

__all__ = ["L", "_mover", "_parametros", "apalancamiento", "clave", "historia_necesaria", "reglas"]

BASE = os.path.join(rutas.USUARIO, "generador")
CONFIG = os.path.join(BASE, "config.json")
ESTADO = os.path.join(BASE, "estado.json")
BANCO = os.path.join(BASE, "banco.json")
PARAR = os.path.join(BASE, "PARAR")
RESULTADOS = os.path.join(BASE, "resultados.json")


def leer(ruta, defecto):
    try:
        with open(ruta, encoding="utf-8") as archivo:
            return json.load(archivo)
    except FileNotFoundError:
        return defecto


def escribir(ruta, obj) -> None:
    os.makedirs(os.path.dirname(os.path.abspath(ruta)), exist_ok=True)
    temporal = f"{ruta}.{os.getpid()}.tmp"
    with open(temporal, "w", encoding="utf-8") as archivo:
        archivo.write(json.dumps(obj))
    os.replace(temporal, ruta)


def leer_banco() -> list[dict]:
    return leer(BANCO, [])


def guardar_resultado(ident, tipo, resumen) -> None:
    os.makedirs(os.path.dirname(RESULTADOS), exist_ok=True)
    with tareas.candado(RESULTADOS):
        resultados = leer(RESULTADOS, {})
        resultados.setdefault(ident, {})[tipo] = resumen
        escribir(RESULTADOS, resultados)


def preparar(b):
    """The runner, the class, the markets and the time bounds of a strategy.

    The history its markets share is split 60/20/20 into selection, blind period and reserve.
    """
    lab = L.Laboratorio(b["clase"])
    mercados = list(b.get("cartera") or [b["mercado"]])
    tiempos = [lab.datos(mercado, b["tf"]).ts for mercado in mercados]
    ta = max(int(ts[0]) for ts in tiempos)
    tb = min(int(ts[-1]) for ts in tiempos) + L.DURACION[b["tf"]]
    if tb <= ta:
        raise ValueError(f"Los mercados de {b['id']} no tienen ningún periodo en común.")
    quinto = (tb - ta) // 5
    return lab, b["clase"], mercados, (ta, ta + 3 * quinto, ta + 4 * quinto, tb)


def dic(cfg, x) -> dict:
    return x | {k: cfg[k] for k in ("tf", "lado", "tamano", "riesgo_pct")}


def medir_tramo(lab, d, mb, a, z):
    operaciones = lab.correr(d, mb, a, z)
    return L.medir([operacion.rendimiento for operacion in operaciones], (z - a) / L.ANO), operaciones


def nota(m, opciones) -> float:
    """Annual return over drawdown. Too few trades score below any strategy that has enough."""
    if m["ops"] < opciones["min_ops"]:
        return -50.0 + m["ops"] / opciones["min_ops"]
    return max(m["anual"] / max(-m["caida"], 1.0), -10.0)
