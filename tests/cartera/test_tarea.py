"""The task, from its request file to its result file."""

import json
import os
from pathlib import Path

import pytest

import cartera
import generador
import tareas
from apoyo import cartera_llana
from apoyo.procesos import correr_tarea, en_otro_proceso


@pytest.fixture
def archivos(datos) -> tuple[Path, Path]:
    return datos / "petición.json", datos / "resultado.json"


@pytest.fixture
def bajadas(monkeypatch) -> list:
    """Stands in for lowering the priority, which would slow the tests that come after."""
    llamadas = []
    monkeypatch.setattr(tareas, "prioridad_baja", lambda: llamadas.append(True))
    return llamadas


def correr(peticion, archivos) -> dict:
    """The result of a real child task, whose log must be its one line and whose last member the request."""
    archivos[0].write_text(json.dumps(peticion, ensure_ascii=False), encoding="utf-8")
    log = correr_tarea("cartera", *archivos)
    resultado = generador.leer(archivos[1], None)
    assert log == resultado["texto"] + "\n"
    assert resultado.popitem() == ("peticion", peticion)
    return resultado


def test_from_the_candidates_to_a_portfolio(archivos):
    cartera_llana.guardar_estrategias(6, 5, 12_000)
    ids = [candidata["id"] for candidata in cartera.candidatas()]
    resultado = correr({"ids": [*ids, "Ñ"], "max_n": 15, "pesos": "volatilidad", "nota": "mía"}, archivos)

    series, cortes = {}, {}
    for ident in ids:
        series[ident], cortes[ident] = cartera_llana.serie(ident, cartera.CACHE)
    llano = cartera_llana.construir(series, cortes, max_n=10, pesos="volatilidad")
    assert cartera_llana.sin_reloj(resultado) == llano | {"errores": {"Ñ": "SystemExit('No encuentro Ñ')"}}
    assert len(resultado["elegidas"]) > 1


@pytest.mark.parametrize(
    ("peticion", "esperado"),
    [
        ({"ids": []}, {"texto": "Hacen falta al menos dos estrategias con datos.", "errores": {}}),
        (["A", "B"], {"texto": "Error: AttributeError(\"'list' object has no attribute 'get'\")"}),
    ],
)
def test_a_build_that_fails_still_writes_its_result(archivos, peticion, esperado):
    assert list(correr(peticion, archivos).items()) == [("ok", False), *esperado.items()]


def test_a_long_error_is_cut(archivos, bajadas):
    archivos[0].write_text(json.dumps({"max_corr": "ñ" * 400}))
    cartera.tarea(args=[*map(str, archivos), "de sobra"])
    texto = generador.leer(archivos[1], None)["texto"]
    assert texto.startswith("Error: ValueError(")
    assert len(texto) == 300


@pytest.mark.parametrize(
    ("contenido", "error"),
    [(None, FileNotFoundError), (b"\xef\xbb\xbf{}", json.JSONDecodeError), (b'"\xf1"', UnicodeDecodeError)],
)
def test_an_unreadable_request_leaves_the_earlier_result(archivos, bajadas, capsys, contenido, error):
    peticion, resultado = archivos
    resultado.write_text("anterior")
    if contenido:
        peticion.write_bytes(contenido)
    with pytest.raises(error):
        cartera.tarea([str(peticion), str(resultado)])
    assert (resultado.read_text(), bajadas, capsys.readouterr().out) == ("anterior", [True], "")


def test_loading_needs_robustez_and_fixes_the_paths(datos):
    codigo = """
        import sys, rutas
        sys.modules["robustez"] = None
        try:
            import cartera
        except ImportError:
            del sys.modules["robustez"]
            import cartera
            rutas.CARTERAS = "otra"
            print(cartera.CARPETA, cartera.CACHE, sep="\\n")
    """
    carpeta = str(datos / "carteras")
    assert en_otro_proceso(codigo).splitlines() == [carpeta, os.path.join(carpeta, "series_cache.json")]
