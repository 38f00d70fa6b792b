import re
from pathlib import Path

from apoyo import ANFITRION
from apoyo.procesos import en_otro_proceso


def test_the_demo_tells_a_planted_edge_from_noise_and_ends_with_an_export():
    salida = en_otro_proceso("import runpy, sys; runpy.run_path(sys.argv[1])", ANFITRION / "demo.py")
    assert re.findall(r"Veredicto guardado: (\w+)", salida) == ["ROBUSTA", "FRÁGIL"]
    assert Path(salida.splitlines()[-1]).is_file()
