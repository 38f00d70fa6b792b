"""The whole run: its report, its verdict, what it stores, and the task."""

import io
import re
import sys
import time
from pathlib import Path

import numpy as np
import pytest

import generador
import robustez
import rutas
import sintetico
import tareas
from apoyo import robustez_llana as llana
from apoyo.motor_de_guion import TA, TR, medidas
from apoyo.procesos import correr_tarea, en_otro_proceso

# "¶" stands where the output is flushed.
INFORME = """\
Robustez profesional de E · EURUSD 1h · cruce {{de}} medias
  Datos usados: 2001-01-01 → 2008-12-30 (la reserva queda fuera)
¶  Original: 10.0 %/año · PF 1.5 · caída -4.25 % · 40 ops
¶
1 · OPTIMIZADOR (genético, todo el periodo)
¶  {evaluadas} variantes · mejor 10.0 %/año (original 10.0). \
Ojo: optimizar en todo el periodo es SOBREAJUSTE; solo orienta.
¶
2 · WALK-FORWARD (5 tramos, 25 % fuera)
¶    tramo 1: dentro 10.0 %/año → fuera (2001-01-01→2004-12-31) 10.0 %/año, 40 ops
    tramo 2: dentro 10.0 %/año → fuera (2002-01-01→2005-12-31) 10.0 %/año, 40 ops
    tramo 3: dentro 10.0 %/año → fuera (2003-01-01→2006-12-31) 10.0 %/año, 40 ops
    tramo 4: dentro 10.0 %/año → fuera (2004-01-01→2007-12-31) 10.0 %/año, 40 ops
    tramo 5: dentro 10.0 %/año → fuera (2004-12-31→2008-12-30) 10.0 %/año, 40 ops
  ✔ fuera 8.5 %/año · eficiencia WFE 0.85 (≥ 0,5) · tramos ganadores 100 % (≥ 60 %)
¶{matriz}
3 · SPP (permutación de parámetros)
¶  ✔ {variantes} variantes · ganan 100 % (≥ 80 %, mediana ≥ ½ original, peor 5 % > 0) · \
mediana 10.0 %/año · peor 5 % 10.0 %/año · original 10.0
¶
   MONTECARLO de operaciones (8.000 repeticiones)
¶  ✔ caída real {caida_real} % · caída 95 % de las veces mejor que {caida_95} % · \
saltando 10 % de ops (peor 5 %) {anual_saltando_10pct_p5} %/año · \
deslizamiento extra (peor 5 %) {anual_desliz_p5} %/año · \
remuestreo (peor 5 %) {remuestreo_anual_p5} %/año, caída {remuestreo_caida_95} %
¶
   MONTECARLO de precios históricos (backtest sobre datos alterados)
¶  ✔ {historias} repeticiones · ganan 100 % (≥ 80 %) · mediana 10.0 %/año · peor 5 % 10.0 %/año
¶
VEREDICTO: {veredicto} ({pruebas} de {pruebas} pruebas) · 12 s
"""
MATRIZ = (
    "\n   MATRIZ WALK-FORWARD (4 × 4)\n¶"
    + "".join(
        f"    matriz WF {tramos} tramos × {fuera} % fuera: ✔ · WFE 0.85 · fuera 8.5 %/año\n¶"
        for tramos in (3, 5, 7, 10)
        for fuera in (15, 20, 25, 30)
    )
    + "  ✔ 16 de 16 combinaciones aprobadas · bloque 3×3 aprobado: sí\n¶"
)


class Consola(io.StringIO):
    def flush(self):
        self.write("¶")


@pytest.mark.parametrize("rapido", [False, True], ids=["full", "quick"])
def test_a_run_that_passes_everything(motor, gemelo, monkeypatch, rapido):
    presupuestos, variantes, historias = (
        ([20, *[12] * 5], 40, 10) if rapido else ([60, *[25] * 5, *[15] * 100], 120, 30)
    )
    veredicto, tipo = ("ORIENTATIVA", "pro_rapida") if rapido else ("ROBUSTA", "pro")
    for presupuesto in presupuestos:
        llana.busqueda_genetica(gemelo, motor, motor.x, lambda x: 10.0, presupuesto)
    llana.variantes(gemelo, motor, motor.x, variantes)
    estudios = llana.montecarlo_operaciones(gemelo, np.array(motor.operaciones)[:, 2], 8, base=10.0)
    gemelo.normal(size=3 * historias)

    antes = time.strftime("%d/%m/%Y %H:%M")
    with monkeypatch.context() as parche:
        parche.setattr(sys, "stdout", consola := Consola())
        parche.setattr(time, "time", iter([100.0, 112.5]).__next__)
        resultado = robustez.main("E", rapido=rapido)

    assert consola.getvalue() == INFORME.format(
        evaluadas=presupuestos[0],
        matriz="" if rapido else MATRIZ,
        variantes=variantes,
        historias=historias,
        veredicto=veredicto,
        pruebas=4 if rapido else 5,
        **estudios,
    )
    matriz = [] if rapido else ["matriz_wf"]
    assert list(resultado) == ["optimizador", "walk_forward", *matriz, "spp", "mc_ops", "mc_precios", "veredicto"]
    assert all(TA <= a < z <= TR for _, a, z in motor.backtests)

    hora = motor.guardados[0][2]["hora"]
    assert hora in (antes, time.strftime("%d/%m/%Y %H:%M"))
    resumen = {"veredicto": veredicto, "hora": hora, "wf": True, "wfe": 0.85, "matriz": None if rapido else True}
    assert repr(motor.guardados) == repr([("E", tipo, resumen | {"spp": True, "mc_ops": True, "mc_precios": True})])


def pocas_operaciones(motor):
    del motor.operaciones[9:]


def pierde_fuera(motor):
    motor.medir = lambda rets, anos: medidas(np.float64(-1))


def pierden_las_variantes(motor):
    motor.guion = lambda x, a, z: medidas(10.0 if x == motor.x else 4.9)


def pierde_con_otros_precios(motor):
    motor.guion = lambda x, a, z: medidas(4.9 if motor.cache else 10.0)


def rinde_menos_que_su_backtest(motor):
    motor.guion = lambda x, a, z: medidas(10.0 if z - a < TR - TA else 50.0)


@pytest.mark.parametrize(
    ("defectos", "rapido", "falladas", "veredicto", "frase"),
    [
        ([pocas_operaciones], False, ["mc_ops"], "DUDOSA (4 de 5", "\n  ✘ pocas operaciones\n"),
        ([rinde_menos_que_su_backtest], True, ["mc_ops"], "DUDOSA (3 de 4", "\n  ✘ caída real"),
        ([pierde_fuera], True, ["wf"], "DUDOSA (3 de 4", "\n  ✘ fuera -1.0 %/año · eficiencia WFE -0.1 "),
        ([pierde_fuera], False, ["wf", "matriz"], "FRÁGIL (3 de 5", "aprobadas · bloque 3×3 aprobado: no\n"),
        ([pierde_con_otros_precios], True, ["mc_precios"], "DUDOSA (3 de 4", "\n  ✘ 10 repeticiones"),
        ([pierden_las_variantes, pocas_operaciones], True, ["spp", "mc_ops"], "FRÁGIL (2 de 4", "\n  ✘ 40 variantes"),
    ],
)
def test_one_failed_test_is_doubtful_and_two_are_fragile(motor, capsys, defectos, rapido, falladas, veredicto, frase):
    for estropear in defectos:
        estropear(motor)
    resultado = robustez.main("E", None, rapido)
    informe = capsys.readouterr().out
    assert frase in informe
    assert f"\nVEREDICTO: {veredicto} pruebas)" in informe
    [(_, _, resumen)] = motor.guardados
    assert resultado["veredicto"] == resumen["veredicto"] == veredicto.split()[0]
    assert [prueba for prueba, ok in resumen.items() if ok is False] == falladas


def test_the_optimisers_best_is_reported_and_used_for_nothing_else(motor):
    motor.guion = lambda x, a, z: medidas(10.0 if x == motor.x else 12.345)
    resultado = robustez.main("E", rapido=True)
    optimizador = {"evaluadas": 20, "mejor": medidas(12.345), "original": medidas(10.0), "mejora": 2.35}
    assert list(resultado["optimizador"].items()) == list(optimizador.items())
    assert resultado["spp"]["original"] == 10.0


def test_missing_measures_show_as_none_and_the_run_goes_on(motor, capsys):
    motor.responder([medidas(10.0)])
    assert robustez.main("E", rapido=True)["optimizador"]["mejora"] is None
    informe = capsys.readouterr().out
    assert "  20 variantes · mejor None %/año (original 10.0)." in informe
    assert "    tramo 1: dentro None %/año → fuera (2001-01-01→2004-12-31) None %/año, None ops\n" in informe
    assert "  ✘ fuera None %/año" in informe
    assert "VEREDICTO: FRÁGIL (1 de 4 pruebas)" in informe


def test_a_strategy_without_measures_ends_the_run_and_saves_nothing(motor, capsys):
    motor.responder([None])
    with pytest.raises(ValueError, match="No puedo probar E: su backtest"):
        robustez.main("E")
    assert capsys.readouterr().out.endswith("(la reserva queda fuera)\n")
    assert motor.guardados == []


def test_a_failed_save_is_reported_and_survived(motor, capsys):
    motor.guardar_resultado = lambda *args: 1 / 0
    assert robustez.main("E", rapido=True)["veredicto"] == "ORIENTATIVA"
    assert capsys.readouterr().out.endswith(" s\n(no guardé el resultado: division by zero)\n")

    motor.guardar_resultado = lambda *args: sys.exit()
    with pytest.raises(SystemExit):
        robustez.main("E", rapido=True)


def test_the_tasks_words(motor, monkeypatch):
    monkeypatch.setattr(tareas, "prioridad_baja", lambda: motor.guardados.append((None, "baja", None)))
    for palabras in (["E", "Rapido"], ["E", "otra", "rapido"]):
        assert robustez.tarea(palabras) is None
    with pytest.raises(SystemExit, match="No encuentro rapido"):
        robustez.tarea(["rapido"])
    with pytest.raises(IndexError, match="Falta la estrategia"):
        robustez.tarea([])
    assert [tipo for _, tipo, _ in motor.guardados] == ["baja", "pro", "baja", "pro_rapida", "baja", "baja"]


def test_the_module_loads_with_the_engine_and_a_fixed_seed():
    salida = en_otro_proceso("""
        import generador, robustez
        print(robustez.G is generador, robustez.L is generador.L, robustez.rng.random())
    """)
    assert salida == f"True True {np.random.default_rng(2026).random()}\n"


def test_two_tasks_on_real_backtests_give_the_same_report():
    sintetico.guardar_mercado("forex_TEND", sintetico.velas(8000, 1, tendencia=0.3))
    sintetico.guardar_banco([sintetico.estrategia("Ñ 1", "TEND", "donchian", [20])])
    informes = []
    for _ in range(2):
        informes.append(re.sub(r"\d+ s\n$", "", correr_tarea("robustez", "Ñ 1", "rapido")))
        Path(rutas.REGISTROS, "robustez.log").unlink()
    assert informes[0] == informes[1]
    assert informes[0].endswith("VEREDICTO: ORIENTATIVA (4 de 4 pruebas) · ")
    assert generador.leer(generador.RESULTADOS, {})["Ñ 1"]["pro_rapida"]["veredicto"] == "ORIENTATIVA"
