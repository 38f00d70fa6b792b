"""What the tests lean on: servers, stubs, and plain Python versions to compare with."""

from pathlib import Path

RAIZ = Path(__file__).resolve().parents[2]
ANFITRION = RAIZ / "anfitrion"
MODULOS = ("tareas", "robustez", "cartera", "descargar", "tomavela", "bolsario", "forjasesor")
