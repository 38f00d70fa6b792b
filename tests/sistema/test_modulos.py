"""What holds for every module: how it loads, how it leaves, and that its stub tells the truth."""

import ast
import importlib
import inspect
import re
import sys

import pytest

from apoyo import MODULOS, RAIZ
from apoyo.procesos import en_otro_proceso

AJENOS = ("numpy", "pandas", "certifi", "ib_async", "rutas", "generador", *MODULOS)
NECESITA = {
    "tareas": {"rutas"},
    "robustez": {"numpy", "pandas", "generador", "rutas", "tareas"},  # the last two through the stand-in engine
    "cartera": {"numpy", "pandas", "generador", "rutas", "tareas", "robustez"},
    "descargar": {"rutas"},
    "tomavela": {"rutas"},
    "bolsario": {"rutas"},
    "forjasesor": {"rutas"},
}


@pytest.mark.parametrize("nombre", MODULOS)
def test_a_module_loads_without_what_it_does_not_need(nombre):
    codigo = "import sys; sys.modules.update(dict.fromkeys(sys.argv[2:])); print(__import__(sys.argv[1]).__name__)"
    assert en_otro_proceso(codigo, nombre, *set(AJENOS) - NECESITA[nombre] - {nombre}).strip() == nombre


@pytest.mark.parametrize("nombre", MODULOS)
def test_a_module_that_cannot_load_fails_with_the_error_that_stopped_it(nombre):
    codigo = """
        import sys, types
        nombre = sys.argv[1]
        for rutas in (None, types.ModuleType("rutas")):  # no registry, then one without folders
            sys.modules["rutas"] = rutas
            try:
                __import__(nombre)
            except Exception as error:
                print(type(error).__name__, nombre in sys.modules)
            else:
                print("cargado")
    """
    sin_carpetas = "cargado" if nombre == "tareas" else "AttributeError False"  # tareas looks them up at each use
    assert en_otro_proceso(codigo, nombre).splitlines() == ["ModuleNotFoundError False", sin_carpetas]


ANTES_DE_3_14 = pytest.mark.skipif(sys.version_info < (3, 14), reason="it unwinds daemon threads through native frames")


@pytest.mark.parametrize("con_hilos", [False, pytest.param(True, marks=ANTES_DE_3_14)])
def test_the_interpreter_exits_cleanly_with_all_of_them_loaded(con_hilos):
    """A lock is still held; `con_hilos`, daemon threads are also inside native code, without the GIL."""
    codigo = f"""
        import os, sys, threading, time
        os.dup2(1, 2)
        import {", ".join(MODULOS)}
        def sin_parar(operacion):
            while True:
                operacion()
        guarda = tareas.candado("x")
        guarda.__enter__()
        operaciones = [
            tareas.candado("x").__enter__,
            lambda: tomavela.a_utc(range(0, 10**9, 10**5), 2, "eeuu"),
            lambda: robustez.montecarlo_operaciones([(0, 0, 0.01), (0, 0, -0.01)] * 50, 1.0, 100),
        ]
        for operacion in operaciones:
            if {con_hilos}:
                threading.Thread(target=sin_parar, args=[operacion], daemon=True).start()
        time.sleep(0.3)
        print("adiós")
    """
    assert en_otro_proceso(codigo) == "adiós\n"


def parametros_reales(operacion) -> list[tuple[str, str | None]]:
    """A native operation shows its signature only when it is called wrongly."""
    with pytest.raises(TypeError) as error:
        operacion(no_existe=1)
    firma = re.search(r"1\. \((.*)\) ->", str(error.value))[1]
    return [(p.arg, d) for p, d in parametros_de(ast.parse(f"def f({firma}): ...").body[0])]


def parametros_de(definicion: ast.FunctionDef):
    defectos = [ast.unparse(defecto) for defecto in definicion.args.defaults]
    return zip(definicion.args.args, [None] * (len(definicion.args.args) - len(defectos)) + defectos, strict=True)


@pytest.mark.parametrize("nombre", MODULOS)
def test_the_stub_matches_the_module(nombre):
    cuerpo = ast.parse((RAIZ / nombre / f"{nombre}.pyi").read_text(encoding="utf-8")).body
    operaciones = {n.name: [(p.arg, d) for p, d in parametros_de(n)] for n in cuerpo if isinstance(n, ast.FunctionDef)}
    constantes = {n.target.id for n in cuerpo if isinstance(n, ast.AnnAssign) and n.value is None}

    reales = {k: v for k, v in vars(importlib.import_module(nombre)).items() if not k.startswith("__")}
    assert operaciones == {k: parametros_reales(v) for k, v in reales.items() if inspect.isbuiltin(v)}
    assert constantes <= reales.keys()
    sin_declarar = reales.keys() - operaciones.keys() - constantes
    assert all(inspect.ismodule(reales[k]) or inspect.isclass(reales[k]) for k in sin_declarar), sin_declarar
