import numpy as np
import pytest

import robustez
from apoyo.motor_de_guion import Motor


@pytest.fixture
def motor(monkeypatch) -> Motor:
    """A scripted engine in the real one's place."""
    motor = Motor()
    monkeypatch.setattr(robustez, "G", motor)
    monkeypatch.setattr(robustez, "L", motor)
    monkeypatch.setattr(robustez, "rng", np.random.default_rng(1))
    return motor


@pytest.fixture
def gemelo(motor):
    """A twin of the module's generator. The test must leave both in the same state."""
    gemelo = np.random.default_rng(1)
    yield gemelo
    assert robustez.rng.bit_generator.state == gemelo.bit_generator.state
