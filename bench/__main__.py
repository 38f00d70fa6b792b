"""`make bench`, or `make bench CASOS=cartera` for the cases of some modules."""

import ctypes
import importlib
import json
import os
import pkgutil
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import bench

REPETICIONES = 5
SEGUNDOS_POR_LADO = 6


def cargar(modulos: list[str]) -> None:
    for nombre in modulos or [m.name for m in pkgutil.iter_modules(bench.__path__) if not m.name.startswith("_")]:
        importlib.import_module(f"bench.{nombre}")


def megas(campo: str) -> float:
    return int(re.search(rf"{campo}:\s+(\d+)", Path("/proc/self/status").read_text())[1]) / 1024


def memoria_extra(duelo: bench.Duelo) -> float | None:
    """How far our side raises the resident memory, in MB. Only Linux can reset the high-water mark."""
    if sys.platform != "linux":
        return None
    duelo.antes()
    ctypes.CDLL(None).malloc_trim(0)  # or memory freed by the set-up would be reused unseen
    Path("/proc/self/clear_refs").write_text("5")
    antes = megas("VmRSS")
    duelo.nuestro()
    return megas("VmHWM") - antes


def cronometrar(duelo: bench.Duelo, lado):
    """The best of a few runs, and the last answer."""
    tiempos = []
    while len(tiempos) < REPETICIONES and sum(tiempos) < SEGUNDOS_POR_LADO:
        duelo.antes()
        inicio = time.perf_counter()
        respuesta = lado()
        tiempos.append(time.perf_counter() - inicio)
    return min(tiempos), respuesta


def medir(nombre: str) -> dict:
    duelo = bench.CASOS[nombre]()
    memoria = memoria_extra(duelo)
    nuestro, nuestra_respuesta = cronometrar(duelo, duelo.nuestro)
    llano, respuesta_llana = cronometrar(duelo, duelo.llano)
    iguales = bool(duelo.iguales(respuesta_llana, nuestra_respuesta))
    return {"llano": llano, "nuestro": nuestro, "memoria": memoria, "iguales": iguales, "nota": duelo.nota()}


def medir_aparte(nombre: str) -> dict:
    with tempfile.TemporaryDirectory() as carpeta:
        orden = [sys.executable, "-m", "bench", "--caso", nombre]
        salida = subprocess.check_output(orden, env=os.environ | {"VARDELO_DATOS": carpeta})
    return json.loads(salida.splitlines()[-1])


def imprimir_tabla() -> bool:
    ancho = max(map(len, bench.CASOS))
    print(f"{'operation':{ancho}}  {'plain':>9}  {'ours':>9}  {'ratio':>7}  {'peak memory':>11}  same answer")
    filas = {}
    for nombre in bench.CASOS:
        fila = filas[nombre] = medir_aparte(nombre)
        memoria = "n/a" if fila["memoria"] is None else f"+{fila['memoria']:.0f} MB"
        print(
            f"{nombre:{ancho}}  {fila['llano']:7.3f} s  {fila['nuestro']:7.3f} s"
            f"  {fila['llano'] / fila['nuestro']:6.1f}x  {memoria:>11}  {'yes' if fila['iguales'] else 'NO'}",
            flush=True,
        )
    for nombre, fila in filas.items():
        if fila["nota"]:
            print(f"\n{nombre}: {fila['nota']}")
    return all(fila["iguales"] for fila in filas.values())


if sys.argv[1:2] == ["--caso"]:
    cargar([])
    print(json.dumps(medir(sys.argv[2])))
else:
    with tempfile.TemporaryDirectory() as os.environ["VARDELO_DATOS"]:  # importing the host creates folders
        cargar(sys.argv[1:])
    sys.exit(0 if imprimir_tabla() else "The two sides of some case gave different answers.")
