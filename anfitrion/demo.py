"""`make demo`: test two strategies, build a portfolio and export an Expert Advisor, with no network."""

import os
import shutil
import sys
import time
from pathlib import Path

AQUI = Path(__file__).resolve().parent
CARPETA = AQUI.parent / "build" / "demo"

# The host fixes its folders when it is imported, so the throw-away one is chosen first.
shutil.rmtree(CARPETA, ignore_errors=True)
os.environ["VARDELO_DATOS"] = str(CARPETA)
sys.path.insert(0, str(AQUI / "modulos"))

import cartera
import forjasesor
import generador
import rutas
import sintetico
import tareas

VELAS = 25_000  # four years of weekday hours
TENDENCIAS = {"TENDENCIA": 0.16, "OLAS": 0.14, "MAREA": 0.14, "RUIDO": 0.0}
BANCO = [
    sintetico.estrategia("E1", "TENDENCIA", "donchian", (30,)),
    sintetico.estrategia("E2", "RUIDO", "donchian", (30,)),
    sintetico.estrategia("E3", "TENDENCIA", "ema", (12, 48), lado=-1),
    sintetico.estrategia("E4", "OLAS", "donchian", (40,)),
    sintetico.estrategia("E5", "MAREA", "momento", (24,), lado=-1),
]


def titulo(texto: str) -> None:
    print(f"\n━━ {texto} ".ljust(100, "━"), end="\n\n", flush=True)


def seguir_tarea(clave: str, nombre: str, *args) -> None:
    """Start a background task and show its log as it grows, as the interface does."""
    proceso = tareas.lanzar(clave, nombre, args)
    with open(Path(rutas.REGISTROS, f"{clave}.log"), "rb") as log:
        en_marcha = True
        while en_marcha:
            time.sleep(0.05)
            en_marcha = proceso.poll() is None
            sys.stdout.buffer.write(log.read())
            sys.stdout.flush()
    if proceso.returncode:
        sys.exit(f"La tarea «{clave}» ha fallado.")


def preparar_datos() -> None:
    titulo("Datos")
    for semilla, (mercado, tendencia) in enumerate(TENDENCIAS.items()):
        sintetico.guardar_mercado(f"forex_{mercado}", sintetico.velas(VELAS, semilla, tendencia=tendencia))
    sintetico.guardar_banco(BANCO)
    print("Las velas son SINTÉTICAS: estas cifras no dicen nada de ningún mercado real.")
    print("TENDENCIA, OLAS y MAREA llevan una ventaja puesta a propósito; RUIDO es puro azar.")
    print(f"Carpeta de usar y tirar: {CARPETA}")


def probar(ident: str, descripcion: str) -> None:
    titulo(f"Robustez de {ident}: {descripcion}")
    seguir_tarea(f"robustez-{ident}", "robustez", ident)
    print(f"Veredicto guardado: {generador.leer(generador.RESULTADOS, {})[ident]['pro']['veredicto']}")


def construir_cartera() -> None:
    titulo("Cartera")
    candidatas = cartera.candidatas()
    for c in candidatas:
        print(f"  {c['id']}  {c['mercado']:<10} {c['pro'] or 'sin probar':<11} {c['regla']}")
    print(flush=True)
    peticion, resultado = CARPETA / "peticion.json", CARPETA / "resultado.json"
    generador.escribir(peticion, {"ids": [c["id"] for c in candidatas], "max_n": 3, "pesos": "volatilidad"})
    seguir_tarea("cartera", "cartera", peticion, resultado)
    pesos = generador.leer(resultado, {})["pesos"]
    print("Pesos: " + " · ".join(f"{ident} {peso * 100:.0f} %" for ident, peso in pesos.items()))


def exportar(estrategia: dict) -> None:
    titulo(f"Expert Advisor de {estrategia['id']}")
    exportado = forjasesor.exportar(estrategia)
    print(exportado["texto"])
    print(exportado["ruta"])


preparar_datos()
probar("E1", "una regla sobre un mercado con ventaja")
probar("E2", "la misma regla sobre puro ruido")
construir_cartera()
exportar(BANCO[0])
