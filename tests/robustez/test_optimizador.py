"""One backtest, its score, and the searches around a genome."""

import math

import pytest

import robustez
from apoyo import robustez_llana as llana
from apoyo.motor_de_guion import TA, TR, medidas


def lanzar(error):
    def funcion(*args):
        raise error

    return funcion


def test_a_backtest_is_handed_on_as_the_engine_gave_it(motor):
    motor.dic = lambda cfg, x: (cfg, x)
    motor.medir_tramo = lambda *args: [{}, args]
    lab, cfg, x, mb, a, z = motor.ensayo
    assert robustez.evaluar(lab=lab, cfg=cfg, x=x, mb=mb, a=a, z=z) == ({}, (lab, (cfg, x), mb, a, z))


@pytest.mark.parametrize(
    ("pieza", "rota"),
    [("dic", lanzar(KeyError)), ("medir_tramo", lanzar(MemoryError)), ("medir_tramo", lambda *args: (1, 2, 3))],
)
def test_a_backtest_that_fails_gives_nothing(motor, pieza, rota):
    setattr(motor, pieza, rota)
    robustez.evaluar(*motor.ensayo)[1].append("not shared")
    assert robustez.evaluar(*motor.ensayo) == (None, [])


@pytest.mark.parametrize("orden", [SystemExit, KeyboardInterrupt])
def test_a_request_to_stop_is_not_a_failed_backtest(motor, orden):
    motor.guion = lanzar(orden)
    with pytest.raises(orden):
        robustez.evaluar(*motor.ensayo)


def test_only_measures_reach_the_engines_score(motor):
    assert [robustez.nota(m, 12) for m in (None, {}, medidas(3.5))] == [-99.0, -99.0, 3.5]
    assert motor.notas == [{"min_ops": 12}]


@pytest.mark.parametrize("x", [{"a": 10.0, "b": 20.0, "c": 5.0}, {"a": 10.0, "fijo": 0}, {"fijo": 0}, {}], ids=str)
def test_mutations_draw_as_numpy_would(motor, gemelo, x):
    for cambios in [None, 0, 1, 3, -1] * 20:
        assert robustez.mutar(x, cambios) == llana.mutar(gemelo, motor, x, cambios)


@pytest.mark.parametrize(
    "nota",
    [lambda x: -abs(x["a"] - 31) - abs(x["b"] - 7), lambda x: round(math.log(x["a"])), lambda x: 1.0],
    ids=["a peak", "many ties", "flat"],
)
def test_the_genetic_search_tries_what_a_plain_one_would(motor, gemelo, nota):
    motor.guion = lambda x, a, z: medidas(nota(x))
    mejor, probados = llana.busqueda_genetica(gemelo, motor, motor.x, nota, 40)
    assert robustez.optimizar(*motor.ensayo) == (mejor, medidas(nota(mejor)), nota(mejor), 40)
    assert motor.backtests == [(x, TA, TR) for x in probados]
    assert motor.notas == [{"min_ops": 30}] * 40


@pytest.mark.parametrize(("presupuesto", "cuantos"), [(99, 8), (6, 6), (1, 1), (-1, 1)])
def test_the_grid_moves_on_from_the_best_so_far(motor, gemelo, presupuesto, cuantos):
    motor.x = {"a": 10.0, "fijo": 0, "b": 20.0}
    motor.guion = lambda x, a, z: medidas(1.0 if x["a"] == 8 else 0.0)
    # 8 × 1.25 is the starting genome again, which costs nothing.
    camino = [(10, 20), (6, 20), (8, 20), (12.8, 20), (8, 12), (8, 16), (8, 25), (8, 32)][:cuantos]
    mejor, _, _, evaluados = robustez.optimizar(*motor.ensayo, presupuesto, "rejilla")
    assert [(x["a"], x["b"]) for x in motor.probados] == camino
    assert (mejor, evaluados) == (motor.x | {"a": 8} if cuantos > 2 else motor.x, cuantos)


def test_failed_backtests_use_the_budget_up_and_leave_the_original(motor):
    motor.guion = lanzar(ValueError)
    assert robustez.optimizar(*motor.ensayo, presupuesto=7, modo="Rejilla") == (motor.x, None, -99.0, 7)


def test_a_genome_that_cannot_move_ends_the_search(motor, gemelo):
    motor.x = {"fijo": 0}
    llana.busqueda_genetica(gemelo, motor, motor.x, None, 40)
    assert robustez.optimizar(*motor.ensayo)[3] == 1


@pytest.mark.parametrize(("cada", "evaluados"), [(1000, 4), (1001, 1)])
def test_the_search_gives_up_after_a_thousand_tries_without_a_new_genome(motor, cada, evaluados):
    claves = iter(range(10_000))
    motor.clave = lambda x: next(claves) // cada
    assert robustez.optimizar(*motor.ensayo, 4)[3] == evaluados
