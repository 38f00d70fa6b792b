"""Generated bad input gives a result or a clear error, and never a file that is not a whole export."""

from pathlib import Path

from hypothesis import given
from hypothesis import strategies as st

import forjasesor
import sintetico
from apoyo.disparates import ATOMOS, DISPARATES, estropeados, sin_romperse
from apoyo.mql5 import FILTROS

BUENA = sintetico.estrategia("E1", "EURUSD", gen={"entrada": {"tipo": "stop"}, "be": 1}, riesgo_pct=1, cartera=None)


def con_un_disparate(registro: dict, *otras_claves: str):
    cambio = st.dictionaries(st.sampled_from([*registro, *otras_claves]), DISPARATES, max_size=1)
    return cambio.map(registro.__or__)


FILTRO = st.sampled_from(FILTROS).flatmap(lambda z: con_un_disparate(z, "n", "tf", "sobre"))
GENOMA = con_un_disparate(BUENA["gen"]) | st.lists(FILTRO, max_size=2).map(lambda z: BUENA["gen"] | {"filtros": z})
ESTRATEGIA = con_un_disparate(BUENA) | GENOMA.map(lambda gen: BUENA | {"gen": gen})


@given(st.sampled_from(forjasesor.SOPORTADAS) | DISPARATES, st.lists(ATOMOS) | DISPARATES, FILTRO | DISPARATES)
def test_code(fam, p, z):
    for operacion, *args in (("senal", fam, p), ("filtro", z), ("filtro_completo", z, p), ("f", p), ("_i", p)):
        with sin_romperse():
            getattr(forjasesor, operacion)(*args)


@given(ESTRATEGIA | DISPARATES, st.tuples(DISPARATES, DISPARATES, DISPARATES))
def test_records(datos, x, otros):
    for exportar in (lambda: forjasesor.exportar(x), lambda: forjasesor._exportar_uno(BUENA, *otros)):
        with sin_romperse():
            exportar()
    for ruta in datos.rglob("*.mq5"):
        assert ruta.parent == Path(forjasesor.EXPORTADAS)
        assert ruta.read_bytes().endswith(b"  }\r\n")
        ruta.unlink()


@given(estropeados("{{REGLAS}}\r\nñ {{BIBLIOTECA}}{{LADO}}-{{LADO}}".encode()))
def test_resources(tmp_path, monkeypatch, contenido):
    for recurso in ("plantilla.mq5", "biblioteca.mqh"):
        (tmp_path / recurso).write_bytes(contenido)
    monkeypatch.setattr(forjasesor, "AQUI", str(tmp_path))
    with sin_romperse():
        hecho = forjasesor.exportar(BUENA)
        assert Path(hecho["ruta"]).read_text(encoding="utf-8-sig") == hecho["codigo"]
