"""The trade Monte Carlo and its chart, against whole-matrix NumPy fed by the same seed."""

import copy
import signal
import threading

import numpy as np
import pytest

import robustez
from apoyo import robustez_llana as llana
from apoyo.motor_de_guion import ANO, TA, TR, operaciones, rendimientos

NAN, INF = float("nan"), float("inf")


def con(valor, cuantos=40) -> np.ndarray:
    return np.insert(rendimientos(cuantos), 7, valor)


@pytest.mark.parametrize(
    ("r", "caida"), [([0.5, -0.25], -25.0), ([-0.5], -50.0), ([0, 0.1], 0.0), ([1, -1, 5], -100.0), ([-1.5], -150.0)]
)
def test_a_drawdown_counts_from_the_starting_capital(r, caida):
    assert robustez._caida(r) == caida


@pytest.mark.parametrize(
    ("r", "anos", "opciones"),
    [
        pytest.param(rendimientos(10), 1, {}, id="ten trades and the defaults"),
        pytest.param(rendimientos(301), 4.5, {"n": 2500, "coste": 0.001}, id="a last short batch"),
        pytest.param(rendimientos(33), 2, {"n": 1, "coste": 0}, id="one simulation"),
        pytest.param(rendimientos(50_020, 0.0001), 30, {"n": 12}, id="so many trades that some draws are rejected"),
        pytest.param(rendimientos(40, -0.01), 0, {"n": 50}, id="no time at all"),
        pytest.param(con(-1.0), 3, {"n": 300}, id="ruin"),
        pytest.param(con(-1.5), 3, {"n": 300}, id="debt"),
        pytest.param(np.full(400, -0.995), 2000, {"n": 20}, id="a product that underflows"),
        pytest.param(np.full(400, 1e6), 2000, {"n": 20}, id="a product that overflows"),
        pytest.param(con(NAN), 3, {"n": 300}, id="nan"),
        pytest.param(con(INF), 3, {"n": 300}, id="infinity"),
        pytest.param(con(-INF), 3, {"n": 300}, id="minus infinity"),
    ],
)
def test_the_studies_match_numpy(gemelo, r, anos, opciones):
    with np.errstate(all="ignore"):
        esperado = llana.montecarlo_operaciones(gemelo, r, anos, **opciones)
    assert repr(robustez.montecarlo_operaciones(operaciones(r), anos, **opciones)) == repr(esperado)


@pytest.mark.parametrize("bits", ["PCG64", "PCG64DXSM", "MT19937", "Philox", "SFC64"])
def test_any_generator_ends_as_its_own_methods_would_leave_it(monkeypatch, bits):
    monkeypatch.setattr(robustez, "rng", np.random.Generator(getattr(np.random, bits)(5)))
    robustez.rng.integers(10)  # half of a 64-bit draw is left over
    gemelo, r = copy.deepcopy(robustez.rng), rendimientos(21)
    assert robustez.montecarlo_operaciones(operaciones(r), 2, 1002) == llana.montecarlo_operaciones(gemelo, r, 2, 1002)
    np.testing.assert_equal(robustez.rng.bit_generator.state, gemelo.bit_generator.state)


@pytest.mark.parametrize(
    ("r", "opciones", "ok"),
    [
        pytest.param(rendimientos(200), {}, True, id="sound"),
        pytest.param(rendimientos(200), {"base": 0}, True, id="a base of 0 is none"),
        pytest.param(np.resize([0.02, 0.02, -0.01], 200), {}, False, id="a lucky order"),
        pytest.param(abs(rendimientos(200)), {}, False, id="no drawdown to compare with"),
        pytest.param(np.repeat([-0.002, 0.0, 0.2], [20, 100, 6]), {"coste": 0, "base": 45}, False, id="few big wins"),
        pytest.param(rendimientos(200), {"coste": 0.002}, False, id="slippage eats it"),
        pytest.param(rendimientos(200), {"coste": 0.002, "base": -4}, True, id="a losing base asks for little"),
        pytest.param(np.repeat([-0.3, 0.01], [1, 199]), {}, False, id="a big loss that could repeat"),
        pytest.param(np.repeat([-0.01, 0.011], 20), {"base": -50}, False, id="resampling loses"),
    ],
)
def test_each_condition_can_fail_the_test_alone(motor, r, opciones, ok):
    assert robustez.montecarlo_operaciones(operaciones(r), 4, 1000, **opciones)["ok"] is ok


def test_nine_trades_are_too_few_and_draw_nothing(motor, gemelo):
    motor.operaciones = operaciones(rendimientos(9))
    assert repr(robustez.montecarlo_operaciones(motor.operaciones, 1)) == "{'ok': False, 'motivo': 'pocas operaciones'}"
    assert repr(robustez.montecarlo_visual("E")) == "{'ok': False, 'texto': 'Pocas operaciones para un Montecarlo.'}"


@pytest.mark.parametrize(
    ("llamar", "error"),
    [
        (lambda ops: robustez._caida([]), ValueError),
        (lambda ops: robustez.montecarlo_operaciones(ops, 1, 0), ValueError),
        (lambda ops: robustez.montecarlo_operaciones(ops, 1, 2**62), MemoryError),
        (lambda ops: robustez.montecarlo_operaciones(ops, 1, coste=-0.1), ValueError),
        (lambda ops: robustez.montecarlo_operaciones(ops, 1, coste=NAN), OverflowError),
        (lambda ops: robustez.montecarlo_operaciones([*ops, (0, 0)], 1), IndexError),
        (lambda ops: robustez.montecarlo_operaciones([*ops, (0, 0, None)], 1), TypeError),
        (lambda ops: robustez.montecarlo_visual("E", 0), ValueError),
        (lambda ops: robustez.montecarlo_visual("E", 2**62), MemoryError),
        (lambda ops: robustez.montecarlo_visual("E", puntos=0), ValueError),
        (lambda ops: ops.append((0, 0, NAN)) or robustez.montecarlo_visual("E", 10), ValueError),
        (lambda ops: ops.append((0, 0, INF)) or robustez.montecarlo_visual("E", 10), ValueError),
    ],
)
def test_what_cannot_be_simulated_is_an_error(motor, llamar, error):
    with pytest.raises(error):
        llamar(motor.operaciones)


@pytest.mark.parametrize(
    ("r", "opciones"),
    [
        pytest.param(rendimientos(10), {}, id="ten trades and the defaults"),
        pytest.param(rendimientos(200, 0.0005), {"n": 2500}, id="more trades than points"),
        pytest.param(rendimientos(30), {"n": 7, "puntos": 1}, id="one point, and fewer curves than lines"),
        pytest.param(con(-1.5), {"n": 1001, "lineas": 0, "puntos": 2}, id="debt"),
        pytest.param(abs(rendimientos(30)), {"n": 100}, id="no losses"),
        pytest.param(np.zeros(30), {"n": 100}, id="no gains either"),
        pytest.param(rendimientos(20, 0), {"n": 2000, "puntos": 2}, id="1677 losers of 2000, a tie at 83.85"),
    ],
)
def test_the_chart_matches_numpy_and_leaves_the_modules_generator_alone(motor, gemelo, r, opciones):
    motor.operaciones = operaciones(r)
    esperado = llana.montecarlo_visual("E", r, TA, TR, ANO, **opciones)
    grafico = robustez.montecarlo_visual("E", **opciones)
    assert list(grafico.items()) == list(esperado.items())
    assert robustez.montecarlo_visual("E", **opciones) == grafico
    assert motor.backtests == [(motor.x, TA, TR)] * 2


def test_the_chart_shows_a_first_loss_as_a_drawdown(motor):
    motor.operaciones = operaciones([-0.05, *np.linspace(0.01, 0.02, 199)])
    grafico = robustez.montecarlo_visual("E", 500)
    assert grafico["caida_real"] == grafico["caida_p5"] == grafico["real"][1] == -5.0
    assert sum(grafico["caidas"]["cuentas"]) == 500
    assert grafico["x"][:8] + grafico["x"][-4:] == [0, 1, 3, 5, 6, 8, 10, 11, 194, 196, 198, 200]


@pytest.mark.parametrize(
    "simular",
    [
        lambda ops: robustez.montecarlo_operaciones(ops, 1, 10**7),
        lambda ops: robustez.montecarlo_visual("E", 10**7, 0, 1),
    ],
    ids=["studies", "chart"],
)
def test_another_thread_runs_meanwhile_and_can_interrupt_hours_of_simulation(motor, simular):
    motor.operaciones = operaciones(rendimientos(20_000, 0))
    ctrl_c = threading.Timer(0.3, signal.raise_signal, [signal.SIGINT])
    anterior = signal.signal(signal.SIGINT, signal.default_int_handler)
    ctrl_c.start()
    with pytest.raises(KeyboardInterrupt):
        simular(motor.operaciones)
    signal.signal(signal.SIGINT, anterior)

    otro = threading.Thread(target=robustez.rng.random, daemon=True)  # it needs the generator's lock
    otro.start()
    otro.join(60)
    assert not otro.is_alive()
