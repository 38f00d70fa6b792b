"""One road through all seven modules, with real child tasks and services on loopback."""

import json
from pathlib import Path

import numpy as np

import cartera
import descargar
import forjasesor
import generador
import rutas
import sintetico
import tareas
import tomavela
from apoyo import sin_esperas
from apoyo.metatrader import exportar, semanas
from apoyo.pasarela import AAPL, Pasarela
from apoyo.procesos import correr_tarea
from apoyo.respuestas import camino_de_dukascopy, trozo_de_dukascopy

HORAS = semanas(156, desde="2022-01-02")


def mercado(base: str) -> np.ndarray:
    return np.loadtxt(Path(rutas.MERCADOS, f"{base}.csv"), delimiter=",")


def filas(velas) -> np.ndarray:
    return np.column_stack([velas.index.as_unit("s").asi8, velas])


def sin_errores() -> bool:
    estado = json.loads(Path(descargar.ESTADO).read_text())
    return (estado["en_marcha"], estado["hechos"], estado["errores"]) == (False, estado["total"], [])


def descargar_de_dukascopy(servicio):
    velas = (sintetico.velas(len(HORAS), 1, tendencia=0.2).set_axis(HORAS) * [1000, 1000, 1000, 1000, 1]).astype(int)
    for (ano, mes), del_mes in velas.groupby([HORAS.year, HORAS.month]):
        inicio = np.datetime64(f"{ano}-{mes:02}", "s").astype(np.int64)
        registros = [(t - inicio, o, c, minimo, maximo, v) for t, o, maximo, minimo, c, v in filas(del_mes)]
        servicio.respuestas[camino_de_dukascopy("EURUSD", ano, mes)] = trozo_de_dukascopy(registros)
    correr_tarea("descargar", "duka:forex:EURUSD:1h")
    assert sin_errores()
    np.testing.assert_array_equal(mercado("forex_EURUSD"), filas(velas))


def importar_de_metatrader(datos):
    """The same symbol as the download, on a clock that must be worked out."""
    velas = sintetico.velas(len(HORAS), 2, tendencia=0.2).set_axis(HORAS)
    ok, mensaje, _ = tomavela.importar([exportar(datos / "terminal" / "EURUSD.csv", velas, (2, "eeuu"))])
    assert ok
    assert "GMT+2 en invierno, con horario de verano de EE. UU." in mensaje
    np.testing.assert_array_equal(mercado("forex_EURUSD-MT5"), filas(velas))


def traer_del_broker():
    with Pasarela() as pasarela:
        correr_tarea("bolsario", "descargar", json.dumps({"puerto": pasarela.puerto, "items": [AAPL.item]}))
    assert sin_errores()
    assert mercado("accion_Y-AAPL").tolist() == AAPL.velas("1 day")


def test_from_three_sources_of_candles_to_an_expert_advisor(datos, servicio, monkeypatch):
    monkeypatch.setattr(tareas, "ENTRADA", sin_esperas.__file__)
    descargar_de_dukascopy(servicio)
    importar_de_metatrader(datos)
    traer_del_broker()
    origenes = {base: entrada["fuente"] for base, entrada in generador.leer(tomavela.FUENTES, {}).items()}
    assert origenes == {"forex_EURUSD-MT5": "mt5", "accion_AAPL": "bolsario", "accion_Y-AAPL": "bolsario"}

    banco = [sintetico.estrategia(i, m, "donchian", (30,)) for i, m in [("E1", "EURUSD"), ("E2", "EURUSD-MT5")]]
    sintetico.guardar_banco(banco)
    assert "VEREDICTO: ROBUSTA (5 de 5 pruebas)" in correr_tarea("robustez", "E1")
    candidatas = cartera.candidatas()
    assert [(c["id"], c["pro"]) for c in candidatas] == [("E1", "ROBUSTA"), ("E2", None)]

    generador.escribir(datos / "petición.json", {"ids": [c["id"] for c in candidatas]})
    correr_tarea("cartera", datos / "petición.json", datos / "resultado.json")
    resultado = generador.leer(datos / "resultado.json", None)
    assert resultado["pesos"] == {"E1": 0.5, "E2": 0.5}
    assert resultado["cartera"]["sharpe"] > max(sola["sharpe"] for sola in resultado["solas"].values())

    asesor = Path(forjasesor.exportar(banco[0])["ruta"])
    assert asesor == datos / "exportadas" / "mt5" / "Vardelo_E1.mq5"
    assert "Mayor(C[i], MaxPrevio(H, i, 30))" in asesor.read_text(encoding="utf-8-sig")

    assert not any(map(tareas.viva, ("descargar", "bolsario", "robustez", "cartera")))
    assert not [*Path(rutas.TAREAS).iterdir(), *datos.rglob("*.tmp")]
