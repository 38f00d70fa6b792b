"""Generated bad input: a result or a clear error, never a crash or a hang."""

import json
from types import SimpleNamespace

import pytest
from hypothesis import given
from hypothesis import strategies as st

import robustez
from apoyo.disparates import DISPARATES, NUMEROS, estropeados, sin_romperse
from apoyo.motor_de_guion import Motor, medidas, operaciones, rendimientos


def es_mucho_trabajo(valor) -> bool:
    """A huge count of backtests or simulations is a fair request, only one that takes years."""
    if isinstance(valor, list | tuple):
        return any(map(es_mucho_trabajo, valor))
    return isinstance(valor, int | float) and 50 < valor < 2**63


def es_poco_presupuesto(valor) -> bool:
    with sin_romperse():
        return not float(valor) > 50
    return True


MALOS = DISPARATES.filter(lambda valor: not es_mucho_trabajo(valor))
PRESUPUESTOS = DISPARATES.filter(es_poco_presupuesto)
OPERACIONES = operaciones(rendimientos(12))

LLAMADAS = {
    "cargar": lambda m: ["E", None],
    "evaluar": lambda m: [*m.ensayo],
    "nota": lambda m: [medidas(1.0), 30],
    "mutar": lambda m: [m.x, 2],
    "optimizar": lambda m: [*m.ensayo, 3, "rejilla", 30],
    "walk_forward": lambda m: [*m.ensayo, 2, 0.25, 2, False],
    "matriz_wf": lambda m: [*m.ensayo, 1, [2], [0.25]],
    "spp": lambda m: [*m.ensayo, 10],
    "_caida": lambda m: [[0.1]],
    "montecarlo_operaciones": lambda m: [OPERACIONES, 1.0, 5, 0.001, 1.0],
    "montecarlo_visual": lambda m: ["E", 5, 2, 4],
    "montecarlo_precios": lambda m: [*m.ensayo, 1, 0.1, 1.0],
    "main": lambda m: ["no existe", None, True],
}
PRESUPUESTO_EN = {("optimizar", 6), ("walk_forward", 8), ("matriz_wf", 6)}


def motor_nuevo(monkeypatch) -> Motor:
    motor = Motor()
    motor.operaciones = OPERACIONES
    monkeypatch.setattr(robustez, "G", motor)
    monkeypatch.setattr(robustez, "L", motor)
    return motor


@pytest.mark.parametrize("nombre", LLAMADAS)
@given(data=st.data())
def test_bad_arguments(monkeypatch, nombre, data):
    args = LLAMADAS[nombre](motor_nuevo(monkeypatch))
    for i in data.draw(st.lists(st.integers(0, len(args) - 1), min_size=1, max_size=2)):
        args[i] = data.draw(PRESUPUESTOS if (nombre, i) in PRESUPUESTO_EN else MALOS)
    with sin_romperse(SystemExit):
        getattr(robustez, nombre)(*args)


@given(
    pieza=st.sampled_from(["leer_banco", "preparar", "guion", "medir", "nota", "_parametros", "_mover", "datos"]),
    respuesta=DISPARATES | st.builds(medidas, DISPARATES, pf=DISPARATES, ops=DISPARATES),
)
def test_an_engine_that_answers_nonsense(monkeypatch, pieza, respuesta):
    motor = motor_nuevo(monkeypatch)
    motor.operaciones = OPERACIONES[:3]
    motor.clave = lambda x: object()
    setattr(motor, pieza, lambda *args: respuesta)
    with sin_romperse(SystemExit):
        robustez.main("E", rapido=True)


@given(st.lists(st.floats() | st.floats(-2, 2), min_size=10, max_size=40), NUMEROS, NUMEROS)
def test_any_returns_over_any_span(monkeypatch, r, ta, tr):
    motor = motor_nuevo(monkeypatch)
    motor.operaciones = operaciones(r)
    motor.preparar = lambda b: (motor, None, [], (ta, ta, tr, tr))
    with sin_romperse():
        robustez.montecarlo_operaciones(motor.operaciones, ta, 20)
    with sin_romperse():
        robustez.walk_forward(*motor.ensayo[:4], ta, tr, presupuesto=1)
    with sin_romperse():
        grafico = robustez.montecarlo_visual("E", 20)
        assert sum(grafico["caidas"]["cuentas"]) == sum(grafico["anuales"]["cuentas"]) == 20


@given(estropeados(b"".join(json.dumps(Motor().leer_banco()[0] | {"id": i}).encode() + b"\n" for i in "AB")))
def test_a_damaged_archive(monkeypatch, datos, contenido):
    monkeypatch.setattr(robustez, "G", SimpleNamespace(BASE=str(datos), leer_banco=list, preparar=Motor().preparar))
    archivo = datos / "archivo_probadas.jsonl"
    archivo.write_bytes(contenido)
    with sin_romperse(SystemExit):
        assert robustez.cargar("B")[0]["id"] == "B"
    assert archivo.read_bytes() == contenido
