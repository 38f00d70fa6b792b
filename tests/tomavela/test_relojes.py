"""Clock rules, held against the IANA database."""

import datetime as dt
from zoneinfo import ZoneInfo

import numpy as np
import pandas as pd
import pytest

import tomavela
from apoyo.metatrader import ZONAS


def segundos(texto: str) -> int:
    return int(pd.Timestamp(texto).timestamp())


@pytest.mark.parametrize("regla", ZONAS)
@pytest.mark.parametrize(("desde", "hasta"), [(1900, 2040), (2095, 2110), (9990, 9999)])
def test_every_day_and_every_clock_change_agrees_with_zoneinfo(regla, desde, hasta):
    zona = ZoneInfo(ZONAS[regla])

    def verano(instantes):
        return np.array([bool(dt.datetime.fromtimestamp(t, zona).dst()) for t in instantes.tolist()], int)

    dias = np.arange(f"{desde}", f"{hasta}", dtype="datetime64[D]").astype(np.int64) * 86400
    visperas = dias[np.flatnonzero(np.diff(verano(dias)))]
    horas = np.add.outer(visperas, np.arange(25) * 3600).ravel()
    instantes = np.concatenate([dias, horas - 1, horas])
    esperado = verano(instantes)

    assert len(visperas) >= hasta - desde
    assert np.array_equal(tomavela._verano(instantes, regla), esperado)
    for desfase in (-6, 2):
        utc = tomavela.a_utc(instantes + desfase * 3600, desfase, regla)
        assert np.array_equal(utc, instantes - esperado * 3600)


@pytest.mark.parametrize(
    ("desfase", "regla", "servidor", "utc"),
    [
        (2, "europa", "2025-03-30 02:30", "2025-03-30 00:30"),
        (2, "europa", "2025-03-30 03:30", "2025-03-30 00:30"),
        (2, "europa", "2025-10-26 02:30", "2025-10-25 23:30"),
        (2, "europa", "2025-10-26 03:30", "2025-10-26 01:30"),
        (2, "eeuu", "2025-03-10 12:00", "2025-03-10 09:00"),
        (2, "eeuu", "2006-03-20 12:00", "2006-03-20 10:00"),
        (2, "asia", "2025-03-10 12:00", "2025-03-10 09:00"),
        (-5, "ninguno", "2025-07-01 12:00", "2025-07-01 17:00"),
    ],
)
def test_worked_examples(desfase, regla, servidor, utc):
    resultado = tomavela.a_utc(t_srv=[segundos(servidor)], w=desfase, regla=regla)
    assert (resultado.dtype, resultado.tolist()) == (np.int64, [segundos(utc)])


def test_daily_candles_keep_their_date_whatever_the_clock():
    assert tomavela.a_utc([1741586400, -1], None, None, diario=True).tolist() == [1741564800, -86400]


@pytest.mark.parametrize(
    ("registro", "texto"),
    [
        (None, "sin averiguar"),
        ({}, "sin averiguar"),
        (
            {"desfase": 2, "regla": "europa", "auto": True, "metodo": "referencia"},
            "GMT+2 en invierno, con horario de verano europeo (averiguado comparando con Binance)",
        ),
        (
            {"desfase": -5, "regla": "eeuu", "auto": True},
            "GMT-5 en invierno, con horario de verano de EE. UU. "
            "(averiguado con la apertura de la semana: compruébalo)",
        ),
        (
            {"desfase": 0, "regla": "ninguno", "metodo": "referencia"},
            "GMT+0 en invierno, sin cambio de hora (elegido a mano)",
        ),
    ],
)
def test_descriptions(registro, texto):
    assert tomavela.describir(registro) == texto


@pytest.mark.parametrize(
    ("operacion", "args", "error"),
    [
        (tomavela.describir, [{"desfase": 3, "regla": "asia"}], KeyError),
        (tomavela.describir, [{"regla": "eeuu"}], KeyError),
        (tomavela.describir, [{"desfase": 2.5, "regla": "eeuu"}], ValueError),
        (tomavela.a_utc, [["mediodía"], 2, "eeuu"], ValueError),
        (tomavela.a_utc, [[-(2**63)], 2, "ninguno"], OverflowError),
        (tomavela.a_utc, [[0], 2**62, "ninguno"], OverflowError),
    ],
)
def test_errors(operacion, args, error):
    with pytest.raises(error):
        operacion(*args)
