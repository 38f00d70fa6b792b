"""The walk-forward and its matrix."""

import pytest

import robustez
from apoyo import robustez_llana as llana
from apoyo.motor_de_guion import ANO, TA, TR, medidas, operaciones


@pytest.mark.parametrize(
    ("anclado", "inicios", "min_ops"), [(False, [0, 1, 2, 3, 4], [11] * 5), (True, [0] * 5, [11, 15, 18, 22, 26])]
)
def test_eight_years_make_five_segments_of_three_and_one(motor, anclado, inicios, min_ops):
    resultado = robustez.walk_forward(*motor.ensayo, presupuesto=1, anclado=anclado)
    tramos = [((a - TA) / ANO, (z - TA) / ANO) for _, a, z in motor.backtests]
    assert tramos[::2] == list(zip(inicios, range(3, 8), strict=True))
    assert tramos[1::2] == [(3, 4), (4, 5), (5, 6), (6, 7), (7, 8)]
    assert [opciones["min_ops"] for opciones in motor.notas] == min_ops
    desde = "2001-01-01" if anclado else "2004-12-31"
    ultima = {"tramo": 5, "dentro": medidas(10.0), "fuera": medidas(10.0), "desde": desde, "hasta": "2008-12-30"}
    assert list(resultado["tramos"][-1].items()) == list(ultima.items())


def test_each_segment_tunes_the_original_and_tries_its_best(motor, gemelo):
    motor.guion = lambda x, a, z: medidas(x["a"])
    esperados = []
    for _ in range(2):
        mejor, probados = llana.busqueda_genetica(gemelo, motor, motor.x, lambda x: x["a"], 25)
        esperados += [*probados, mejor]
    robustez.walk_forward(*motor.ensayo, 2)
    assert motor.probados == esperados


def test_the_trades_out_of_sample_are_measured_as_one_record(motor):
    fuera = iter([[0.1, 0.2], [], [0.3]])
    motor.medir_tramo = lambda lab, d, mb, a, z: (None, operaciones([9] if z - a > 2 * ANO else next(fuera)))
    motor.medir = lambda rets, anos: medidas(1.0, de=(rets, anos))
    assert robustez.walk_forward(*motor.ensayo, 3, 0.2, 1)["fuera"]["de"] == ([0.1, 0.2, 0.3], pytest.approx(24 / 7))


def test_rounding_never_takes_a_backtest_out_of_the_period(motor):
    for extra in range(1, 2000, 97):
        ta, tr = TA + extra, TR + 1000 * extra + 1
        motor.backtests.clear()
        robustez.matriz_wf(*motor.ensayo[:4], ta, tr, 1)
        assert all(ta <= a < z <= tr for _, a, z in motor.backtests)
    assert min(opciones["min_ops"] for opciones in motor.notas) == 5


@pytest.mark.parametrize(
    ("dentro", "fuera", "unido", "esperado"),
    [
        ([10] * 5, [1, 1, 1, 0, -1], medidas(5, pf=1.2), (True, 0.5, 0.6, 10.0)),
        ([10] * 5, [1, 1, 1, 1, 1], medidas(4.96), (False, 0.5, 1.0, 10.0)),
        ([10] * 5, [1, 1, 0, None, -1], medidas(9), (False, 0.9, 0.4, 10.0)),
        ([10] * 5, [1, 1, 1, 1, 1], medidas(9, pf=1.19), (False, 0.9, 1.0, 10.0)),
        ([-10] * 5, [1, 1, 1, 1, 1], medidas(-9, pf=None), (False, 0.0, 1.0, -10.0)),
        ([None, 1, 2, None, 4], [1, 1, 1, 1, 1], medidas(7), (True, 3.0, 1.0, 2.33)),
        ([None] * 5, [1, 1, 1, 1, 1], medidas(7), (False, 0.0, 1.0, 0.0)),
        ([10] * 5, [1, 1, 1, 1, 1], None, (False, 0.0, 1.0, 10.0)),
    ],
)
def test_what_a_walk_forward_must_show(motor, dentro, fuera, unido, esperado):
    motor.responder(
        None if anual is None else medidas(anual) for par in zip(dentro, fuera, strict=True) for anual in par
    )
    motor.medir = lambda rets, anos: unido
    resultado = robustez.walk_forward(*motor.ensayo, presupuesto=1)
    assert list(resultado) == ["ok", "tramos", "fuera", "wfe", "tramos_ganadores", "dentro_medio"]
    assert (resultado["ok"], resultado["wfe"], resultado["tramos_ganadores"], resultado["dentro_medio"]) == esperado


@pytest.mark.parametrize("mal", [{"tramos": 0}, {"fuera": -0.1}, {"fuera": 25}, {"fuera": float("nan")}], ids=str)
def test_impossible_segments_are_refused(motor, mal):
    with pytest.raises(ValueError):
        robustez.walk_forward(*motor.ensayo, **mal)
    assert motor.backtests == []


@pytest.mark.parametrize(
    ("dibujo", "ok"),
    [
        ("###. ###. ###. ....", True),
        (".... .### .### .###", True),
        ("#### #### .... ####", False),
        ("#### ##.# #### ####", False),
        ("#.## #.## #.## #.##", False),
        ("..### ..### ..###", True),
        ("#### ####", False),
        ("## ## ## ## ##", False),
    ],
)
def test_the_matrix_passes_on_a_whole_block_of_three_by_three(motor, dibujo, ok):
    filas = dibujo.split()
    celdas = iter("".join(filas))
    motor.medir = lambda rets, anos: medidas(8.0 if next(celdas) == "#" else -1.0)
    tramos, fueras = range(1, len(filas) + 1), [0.1, 0.2, 0.3, 0.4, 0.5][: len(filas[0])]
    resultado = robustez.matriz_wf(*motor.ensayo, 1, tramos, fueras)
    assert list(resultado.items())[:3] == [("ok", ok), ("aprobadas", dibujo.count("#")), ("total", len("".join(filas)))]


def test_cells_are_named_by_their_whole_percentage(motor, capsys):
    motor.operaciones = []
    resultado = robustez.matriz_wf(*motor.ensayo, tramos=[5], fueras=[0.29, 0.2, 0.205])
    assert resultado["detalle"] == {"5×28%": (False, 0.0, None), "5×20%": (False, 0.0, None)}
    lineas = [f"    matriz WF 5 tramos × {p} % fuera: ✘ · WFE 0.0 · fuera None %/año" for p in (28, 20, 20)]
    assert capsys.readouterr().out.splitlines() == lineas
    assert len(motor.backtests) == 3 * 5 * (15 + 1)
