"""The application's entry program, as far as the modules need it: `principal.py --tarea <nombre> ...`."""

import importlib
import sys
from pathlib import Path

TAREAS = ("robustez", "cartera", "descargar", "bolsario")


def main(palabras: list[str]) -> None:
    if len(palabras) < 2 or palabras[0] != "--tarea":
        sys.exit(f"Uso: principal.py --tarea <{'|'.join(TAREAS)}> [argumentos]")
    nombre, *args = palabras[1:]
    if nombre not in TAREAS:
        sys.exit(f"Tarea desconocida: «{nombre}». Las que hay: {', '.join(TAREAS)}.")
    importlib.import_module(nombre).tarea(args)


if __name__ == "__main__":
    for flujo in (sys.stdout, sys.stderr):  # task logs are UTF-8 on every system
        flujo.reconfigure(encoding="utf-8", errors="backslashreplace")
    sys.path.insert(0, str(Path(__file__).resolve().parent / "modulos"))
    main(sys.argv[1:])
