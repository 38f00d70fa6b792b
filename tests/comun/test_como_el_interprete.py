"""The shared helpers, held against the interpreter and NumPy on generated values."""

import csv
import datetime as dt
import io
import math
import sys

import numpy as np
import pytest
from hypothesis import example, given, settings
from hypothesis import strategies as st

import sonda

ENTEROS = st.integers(-(2**63), 2**63 - 1)
CASI_EMPATES = st.builds(lambda n, d: (n + 0.5) / 10**d, st.integers(-(10**15), 10**15), st.integers(0, 4))
PRECIOS = st.builds(lambda n, d: f"{n // 10**d}.{n % 10**d:0{d}}", st.integers(0, 10**16), st.integers(1, 14))
CUALQUIER_TEXTO = st.text(st.characters(exclude_categories=()))
a_fondo = settings(max_examples=1000)


def o_nada(convertir, valor):
    try:
        return convertir(valor)
    except (ValueError, OverflowError):
        return None


def si_cabe(n):
    return n if n is not None and -(2**63) <= n < 2**63 else None


@a_fondo
@given(
    st.floats() | PRECIOS.map(float) | st.sampled_from([1e-4, 9.999e-5, 1e16, 9999999999999998.0, -0.0, 5e-324, 1e22])
)
def test_a_number_is_written_as_repr_writes_it(x):
    assert sonda.texto_real(x) == repr(x)


@a_fondo
@given(st.floats() | CASI_EMPATES, st.integers(0, 6))
@example(2.675, 2)
@example(0.125, 2)
@example(-0.001, 2)
def test_both_roundings(x, decimales):
    assert repr(sonda.redondear(x, decimales)) == repr(round(x, decimales))
    with np.errstate(all="ignore"):
        assert repr(sonda.redondear_como_numpy(x, decimales)) == repr(float(np.round(x, decimales)))


@a_fondo
@given(st.floats().map(repr) | PRECIOS | ENTEROS.map(str) | st.text("0123456789.eE+- \tinfaINF()x", max_size=8))
@example(".")
@example("1e999")
@example("-0.001e-999")
@example("0." + "0" * 400 + "1")
@example("9" * 400)
@example("nan(1)")
@example("+-1")
@example("9223372036854775808")
def test_a_number_is_read_as_float_and_int_read_it(texto):
    assert repr(sonda.leer_real(texto)) == repr(o_nada(float, texto))
    assert sonda.leer_entero(texto) == si_cabe(o_nada(int, texto))


@given(st.floats(), ENTEROS, st.integers(1, 2**63 - 1))
@example(2.0**63, -(2**63), 7)
def test_whole_numbers(x, a, b):
    assert sonda.truncar(x) == si_cabe(o_nada(int, x))
    assert sonda.divmod(a, b) == divmod(a, b)
    assert sonda.con_miles(b) == f"{b:,}".replace(",", ".")


@given(st.dates())
@example(dt.date.min)
@example(dt.date.max)
def test_the_calendar(fecha):
    dia = (fecha - dt.date(1970, 1, 1)).days
    assert sonda.dia_de(fecha.year, fecha.month, fecha.day) == dia
    assert sonda.fecha_iso(dia) == fecha.isoformat()
    assert sonda.dia_de_la_semana(dia) == fecha.weekday()


def test_dates_that_do_not_exist_are_refused():
    for fecha in [(2025, 2, 29), (0, 1, 1), (2025, 257, 1), (67561, 1, 1)]:
        with pytest.raises(ValueError, match="no existe"):
            sonda.dia_de(*fecha)
    with pytest.raises(ValueError, match="fuera"):
        sonda.fecha_iso(2**40)


@pytest.mark.parametrize("n", [2, 7, 8, 9, 128, 129, 1000, 5001])
def test_sums_and_correlations(n):
    x, y = np.random.default_rng(n).normal(size=(2, n))
    assert sonda.suma(x) == x.sum()
    assert sonda.correlacion(x, x + y) == pytest.approx(np.corrcoef(x, x + y)[0, 1], abs=1e-13)
    assert math.isnan(sonda.correlacion(x, np.full(n, 0.1)))


@a_fondo
@given(st.text('a1ñ ,"\r\n', max_size=20))
def test_csv_as_the_csv_module_reads_and_quotes_it(texto):
    assert sonda.leer_csv(texto) == list(csv.reader(io.StringIO(texto, newline="")))
    csv.writer(escrito := io.StringIO()).writerow([texto, 0])
    assert sonda.campo_csv(texto) + ",0\r\n" == escrito.getvalue()


@given(CUALQUIER_TEXTO, st.integers(0, 8))
@example("año\ud800\0", 4)
def test_texts_cross_unharmed_and_are_cut_by_characters(texto, cuantos):
    assert sonda.ida_y_vuelta(texto) == texto
    assert sonda.cortar(texto, cuantos) == texto[:cuantos]


def test_an_error_while_closing_carries_the_earlier_one():
    cerrado = []
    with pytest.raises(SystemExit):
        sonda.con_cierre(sys.exit, lambda: cerrado.append(True))
    assert cerrado
    with pytest.raises(KeyError) as error:
        sonda.con_cierre(lambda: 1 / 0, lambda: {}["x"])
    assert isinstance(error.value.__context__, ZeroDivisionError)
