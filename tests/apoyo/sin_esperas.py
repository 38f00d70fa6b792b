"""The application's entry program with `time.sleep` switched off: a value for `tareas.ENTRADA`."""

import runpy
import sys
import time
from pathlib import Path

if __name__ == "__main__":
    anfitrion = Path(__file__).resolve().parents[2] / "anfitrion"
    sys.path[0] = str(anfitrion)
    time.sleep = lambda segundos: None
    runpy.run_path(str(anfitrion / "principal.py"), run_name="__main__")
