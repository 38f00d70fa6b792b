"""Market files and Dukascopy's pieces in plain Python: `csv` and a dictionary of rows."""

import csv
import lzma
import os
import struct
from concurrent.futures import ThreadPoolExecutor


def leer(ruta) -> dict:
    with open(ruta, encoding="utf-8") as archivo:
        return {int(float(fila[0])): fila for fila in csv.reader(archivo)}


def guardar(ruta, filas: dict) -> None:
    with open(f"{ruta}.tmp", "w", encoding="utf-8", newline="") as archivo:
        csv.writer(archivo).writerows(filas[t] for t in sorted(filas))
    os.replace(f"{ruta}.tmp", ruta)


def bajar_trozos(ruta, filas: dict, trozos, bajar) -> None:
    """Merge pieces (key, address, start) that all answer with data, saving every 12 and at the end."""
    with ThreadPoolExecutor(4) as hilos:
        cuerpos = hilos.map(bajar, (url for _, url, _ in trozos))
        for hechos, ((_, _, inicio), cuerpo) in enumerate(zip(trozos, cuerpos, strict=True), 1):
            for t, apertura, cierre, minimo, maximo, volumen in struct.iter_unpack(">5if", lzma.decompress(cuerpo)):
                if volumen > 0:
                    filas[inicio + t] = [inicio + t, apertura, maximo, minimo, cierre, round(volumen, 2)]
            if hechos % 12 == 0:
                guardar(ruta, filas)
    guardar(ruta, filas)
