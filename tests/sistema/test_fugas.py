"""The interface calls these operations in its own process, for days on end."""

import contextlib
import ctypes
import gc
import os
import sys

import pytest

import bolsario
import cartera
import descargar
import forjasesor
import robustez
import sintetico
import tareas
import tomavela
from apoyo.metatrader import exportar, semanas
from apoyo.pasarela import AAPL, Pasarela
from apoyo.respuestas import camino_de_yahoo, grafico_de_yahoo

pytestmark = pytest.mark.skipif(sys.platform != "linux", reason="reads the C library's own count of its heap")

LLAMADAS = 10
TANDAS = 8
ESTRATEGIA = sintetico.estrategia("E1", "X", "momento", (5,), gen={"barras": 5})


class Monton(ctypes.Structure):
    _fields_ = [(campo, ctypes.c_size_t) for campo in "a b c d en_mapas f g en_uso i j".split()]  # noqa: SIM905


def en_uso() -> dict[str, int]:
    # The interpreter keeps the last few thousand attribute names that native code has looked up.
    (getattr(sys, "_clear_internal_caches", None) or sys._clear_type_cache)()
    gc.collect()
    mallinfo2 = ctypes.CDLL(None).mallinfo2
    mallinfo2.restype = Monton
    monton = mallinfo2()
    return {
        "objects": sys.getallocatedblocks(),
        "native memory, in its smallest blocks": (monton.en_uso + monton.en_mapas) // 32,
        "handles": len(os.listdir("/proc/self/fd")),
        "references to an argument": sys.getrefcount(ESTRATEGIA) + sys.getrefcount(ESTRATEGIA["id"]),
    }


def fugas(operacion) -> set[str]:
    """Caches fill and then stop. A leak takes something with every call, in every batch."""
    crecen, antes = set(en_uso()), en_uso()
    for _ in range(TANDAS):
        for _ in range(LLAMADAS):
            operacion()
        ahora = en_uso()
        crecen, antes = {que for que in crecen if ahora[que] - antes[que] >= LLAMADAS}, ahora
        if not crecen:
            break
    return crecen


def fallando(operacion, *args):
    with pytest.raises((OSError, ValueError, KeyError, SystemExit)):
        operacion(*args)


def usar_tareas(datos):
    with tareas.candado(str(datos / "x")):
        tareas.registrar_propia("yo", ESTRATEGIA["id"], [1.5])
    assert tareas.viva("yo")
    fallando(tareas.candado(str(datos / "no" / "x")).__enter__)


def usar_robustez(datos):
    assert robustez.montecarlo_visual(ESTRATEGIA["id"], 20, 5, 10)["ok"]
    fallando(robustez.cargar, "nadie")


def usar_cartera(datos):
    assert cartera.construir({"ids": [ESTRATEGIA["id"], "nadie", *(c["id"] for c in cartera.candidatas())]})["ok"]
    fallando(cartera.medidas, ["x"])


def usar_descargar(datos):
    assert descargar.catalogo()
    assert descargar.buscar("oro", set())
    assert descargar.yahoo("SPY", "etf", "1h", lambda _: None)
    fallando(descargar.yahoo, "ROTO", "etf", "1h", lambda _: None)


def usar_tomavela(datos):
    assert tomavela.importar([str(datos / "export.csv")])[0]
    fallando(tomavela.importar, [str(datos / "export.csv")], {"Demo": {}})


def usar_bolsario(datos):
    with Pasarela() as pasarela:
        assert bolsario.buscar(AAPL.simbolo, pasarela.puerto)["resultados"]


def usar_forjasesor(datos):
    assert forjasesor.exportar(ESTRATEGIA)["ok"]
    fallando(forjasesor.exportar, ESTRATEGIA | {"tf": "2h"})


# The broker client's event loops are left for the collector to close.
@pytest.mark.filterwarnings("ignore::ResourceWarning")
@pytest.mark.parametrize(
    "usar", [usar_tareas, usar_robustez, usar_cartera, usar_descargar, usar_tomavela, usar_bolsario, usar_forjasesor]
)
def test_repeated_calls_leak_nothing(usar, datos, monkeypatch):
    velas = sintetico.velas(30 * 120, 1).set_axis(semanas(30))
    sintetico.guardar_mercado("forex_X", velas)
    sintetico.guardar_banco([ESTRATEGIA, sintetico.estrategia("E2", "X")])
    exportar(datos / "export.csv", velas, simbolo="GBPUSD")
    grafico = grafico_de_yahoo([3600], open=[1.5], high=[2.5], low=[0.5], close=[1.5])
    monkeypatch.setattr(descargar, "bajar", lambda url, **_: grafico if camino_de_yahoo("SPY") in url else b"{")
    assert fugas(lambda: usar(datos)) == set()


def test_a_leak_would_be_noticed(datos):
    with contextlib.ExitStack() as retenidos:
        halladas = fugas(lambda: retenidos.callback(id, [ESTRATEGIA, retenidos.enter_context(open(datos / "x", "w"))]))
    saneado = sys.getallocatedblocks() == 0  # the sanitizer takes the place of both allocators
    assert halladas == ({"handles", "references to an argument"} if saneado else set(en_uso()))
