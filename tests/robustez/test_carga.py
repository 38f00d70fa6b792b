"""Finding a strategy in the bank and in the archives."""

import json
import os
from types import SimpleNamespace

import pytest

import robustez

PROBADAS, SUSPENDIDAS = "archivo_probadas.jsonl", "archivo_suspendidas.jsonl"


def registro(ident, **otros) -> dict:
    return {"id": ident, "clase": "forex", "mercado": "EURUSD", "tf": "1h", "lado": -1, "gen": {"n": 1}} | otros


def linea(ident, **otros) -> bytes:
    return json.dumps(registro(ident, **otros), ensure_ascii=False).encode() + b"\n"


@pytest.fixture
def motor(datos, monkeypatch):
    motor = SimpleNamespace(BASE=str(datos), banco=[], preparar=lambda b: ("lab", "c", ["mb"], [1, 2, 3, 4]))
    motor.leer_banco = lambda: iter(motor.banco)
    monkeypatch.setattr(robustez, "G", motor)
    return motor


def test_what_every_stage_needs_comes_from_the_record(motor):
    motor.banco = [registro("A"), registro("B", gen='{"n": 2}', tamano="riesgo", riesgo_pct=0.5, cartera=["X"])]
    b, lab, cfg, mb, x, limites = robustez.cargar("A")
    assert b is motor.banco[0]
    assert x is b["gen"]
    assert (lab, mb, limites) == ("lab", ["mb"], (1, 2, 3, 4))
    comun = [("clase", "forex"), ("sim", "EURUSD"), ("tf", "1h"), ("lado", -1)]
    assert list(cfg.items()) == [*comun, ("tamano", "capital"), ("riesgo_pct", 1.0), ("cartera", None)]

    _, _, cfg, _, x, _ = robustez.cargar(ident="B", carpeta="")
    assert list(cfg.items()) == [*comun, ("tamano", "riesgo"), ("riesgo_pct", 0.5), ("cartera", ["X"])]
    assert x == {"n": 2}


def test_the_first_of_the_bank_wins_then_the_last_of_each_archive(motor, datos):
    motor.banco = [registro("A", de="banco"), registro("A", de="repetida")]
    (datos / PROBADAS).write_bytes(linea("A", de="p") + linea("B", de="vieja") + linea("B", de="probadas"))
    (datos / SUSPENDIDAS).write_bytes(linea("B", de="s") + linea("Ñ", de="suspendidas"))
    assert [robustez.cargar(ident)[0]["de"] for ident in "ABÑ"] == ["banco", "probadas", "suspendidas"]


@pytest.mark.parametrize(
    "rota",
    [b"\n", b"  \r\n", b"[1]\n", b'{"gen": 1}\n', b'{"id": "A", "cla\n', b'{"id": "\xc3', b'{"id": "\xc3' + linea("C")],
)
def test_a_broken_archive_line_hides_no_strategy(motor, datos, rota):
    (datos / PROBADAS).write_bytes(linea("A") + rota + b"\n" + linea("B"))
    assert [robustez.cargar(ident)[0] for ident in "AB"] == [registro("A"), registro("B")]


def test_a_strategy_found_nowhere_asks_to_exit(motor):
    motor.banco = [registro("7")]
    with pytest.raises(SystemExit, match=r"^No encuentro 7$"):
        robustez.cargar(7)


@pytest.mark.parametrize(
    ("banco", "error"),
    [([{}, registro("A")], KeyError), ([{"id": "A"}], KeyError), ([registro("A", gen="{")], json.JSONDecodeError)],
)
def test_a_damaged_bank_record_is_an_error(motor, banco, error):
    motor.banco = banco
    with pytest.raises(error):
        robustez.cargar("A")


def test_a_folder_repoints_the_engine_for_good(motor, tmp_path):
    carpeta = str(tmp_path)
    (tmp_path / PROBADAS).write_bytes(linea("A"))
    motor.leer_banco = lambda: [] if os.path.dirname(motor.BANCO) == carpeta else pytest.fail("the old bank")
    robustez.cargar("A", carpeta)
    with pytest.raises(TypeError):
        robustez.cargar("A", 5)
    assert robustez.cargar("A")[0] == registro("A")
    nombres = ("config.json", "estado.json", "banco.json", "PARAR", "resultados.json")
    rutas = [motor.CONFIG, motor.ESTADO, motor.BANCO, motor.PARAR, motor.RESULTADOS]
    assert rutas == [os.path.join(carpeta, nombre) for nombre in nombres]
