"""The trade Monte Carlo and its chart, against NumPy on whole matrices."""

from functools import partial

import numpy as np

import robustez
from apoyo import robustez_llana as llana
from apoyo.motor_de_guion import ANO, TA, TR, Motor, operaciones, rendimientos
from bench import Duelo, caso


def estudios(cuantas: int, n: int) -> Duelo:
    r = rendimientos(cuantas, media=1 / cuantas)
    ops = operaciones(r)

    def sembrar():
        robustez.rng = np.random.default_rng(2026)

    return Duelo(
        llano=lambda: (llana.montecarlo_operaciones(robustez.rng, r, 8, n), robustez.rng.bit_generator.state),
        nuestro=lambda: (robustez.montecarlo_operaciones(ops, 8, n), robustez.rng.bit_generator.state),
        antes=sembrar,
    )


def grafico(cuantas: int, n: int) -> Duelo:
    r = rendimientos(cuantas, media=1 / cuantas)
    motor = robustez.G = robustez.L = Motor()  # its backtest costs nothing
    motor.operaciones = operaciones(r)
    return Duelo(
        llano=lambda: llana.montecarlo_visual("E", r, TA, TR, ANO, n),
        nuestro=lambda: robustez.montecarlo_visual("E", n),
    )


for nombre, preparar in (("montecarlo_operaciones", estudios), ("montecarlo_visual", grafico)):
    for cuantas in (1000, 20_000):
        caso(f"robustez.{nombre}, {cuantas:,} trades × 8,000")(partial(preparar, cuantas, 8000))
