"""The list of strategies that may go into a portfolio."""

import json
from pathlib import Path

import pytest

import cartera
import generador
import sintetico

SUSPENSO = {"aprobado": False}


def registro(ident, **otros) -> dict:
    return {"id": ident, "mercado": "EURUSD", "tf": "1h", "lado": 1, "examen": {"aprobado": True}} | otros


def archivar(*lineas, archivo="archivo_probadas.jsonl") -> None:
    Path(generador.BASE).mkdir(exist_ok=True)
    textos = [linea if isinstance(linea, bytes) else json.dumps(linea).encode() for linea in lineas]
    Path(generador.BASE, archivo).write_bytes(b"\n".join(textos))


def test_what_each_candidate_shows():
    assert cartera.candidatas() == []
    sintetico.guardar_banco(
        [
            registro("A9", reglas=None),
            registro("A10", lado=-1, reglas={"entrada": "ñ" * 200}, ciegas={"pf": 1.4}),
            registro("A8", reglas={"salida": "fija"}),
        ]
    )
    generador.guardar_resultado("A10", "pro", {"veredicto": "FRÁGIL"})
    generador.guardar_resultado("A9", "pro_rapida", {"veredicto": "ORIENTATIVA"})

    lisa = {"id": "A8", "mercado": "EURUSD", "tf": "1h", "lado": 1, "regla": "", "bot": False, "pro": None}
    lisa["ciegas"] = None
    completa = lisa | {"id": "A10", "lado": -1, "regla": "ñ" * 160, "pro": "FRÁGIL", "ciegas": {"pf": 1.4}}
    assert json.dumps(cartera.candidatas()) == json.dumps([completa, lisa, lisa | {"id": "A9"}])


def test_the_latest_record_counts_and_bad_lines_are_skipped():
    archivar(
        *[registro("repetida", tf="1d"), b"", registro("repetida", tf="4h"), [1], {"tf": "1h"}, {"id": []}],
        *[registro("en banco", tf="1d"), registro("retirada"), b'{"id": "cortada", "ex'],
    )
    archivar(registro("suspendida"), archivo="archivo_suspendidas.jsonl")
    sintetico.guardar_banco([registro("en banco", tf="5m"), registro("retirada", examen=SUSPENSO)])
    assert [(c["id"], c["tf"]) for c in cartera.candidatas()] == [("en banco", "5m"), ("repetida", "4h")]


def test_the_results_decide_only_for_a_record_without_an_exam():
    banco = [{"id": "suspensa", "examen": SUSPENSO}, registro("vacío", examen={}), registro("nulo", examen=None)]
    sintetico.guardar_banco([*banco, {"id": "sin nota"}, registro("aprobada")])
    for estrategia in banco:
        generador.guardar_resultado(estrategia["id"], "examen", {"aprobado": True})
    generador.guardar_resultado("aprobada", "examen", SUSPENSO)
    assert [c["id"] for c in cartera.candidatas()] == ["aprobada", "nulo", "vacío"]


@pytest.mark.parametrize(
    ("mala", "error"),
    [
        ({"tf": "1h"}, KeyError),
        ({"id": "B", "examen": {"aprobado": True}}, KeyError),
        (registro("B", reglas={"entrada": None}), TypeError),
        (registro(7), TypeError),
    ],
)
def test_a_bad_record_in_the_bank_gives_no_partial_list(mala, error):
    sintetico.guardar_banco([registro("A"), mala])
    with pytest.raises(error):
        cartera.candidatas()
