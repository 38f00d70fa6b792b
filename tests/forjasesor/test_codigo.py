"""Literals, signals and filters as text. What that text does when it runs is in test_biblioteca.py."""

import math

import pytest
from hypothesis import example, given
from hypothesis import strategies as st

import forjasesor
from apoyo.mql5 import FILTROS
from forjasesor import _i, exportable, f, filtro, filtro_completo, senal


@given(st.floats(allow_nan=False, allow_infinity=False) | st.integers(-(10**20), 10**20) | st.booleans())
@example(-0.0)
@example(-0.5)
@example(2.5)
@example(1e-05)
@example("1e3")
@example(-1.7976931348623157e308)
def test_literals_agree_with_the_interpreter(x):
    real = float(x)
    assert f(x) == (f"{int(real)}.0" if real.is_integer() else repr(real))
    assert _i(x) == str(round(real))


def test_what_is_not_finite_is_only_a_double():
    assert [f(x) for x in (math.inf, -math.inf, math.nan)] == ["inf", "-inf", "nan"]
    for x, error in ((math.inf, OverflowError), (math.nan, ValueError), ("abc", ValueError), (None, TypeError)):
        with pytest.raises(error):
            _i(x)


def test_a_whole_signal():
    assert senal(fam="rsi", p=(14, 30)) == (
        "   bool A = (lado > 0);\n   double r[]; RSI(C, 14, r);\n"
        "   return A ? SubeSobre(r, 30.0, i) : BajaBajo(r, 100 - 30.0, i);"
    )
    assert senal("vela_martillo", None) == (
        '   bool A = (lado > 0);\n   return A ? PATRON("HAMMER", i) > 0 : PATRON("SHOOTINGSTAR", i) < 0;'
    )


@pytest.mark.parametrize(
    ("fam", "p", "trozo"),
    [
        ("rsi", None, "RSI(C, 0, r);\n   return A ? SubeSobre(r, 0.0, i)"),
        ("medias_triple", iter([10.5, 11.5, "7", "x"]), "EMA(C, 10, a); EMA(C, 12, b); EMA(C, 7, d);"),
        ("sar", [2, 20], "SAR(2.0 / 100.0, 20.0 / 100.0, x)"),
        ("pivote", [1.5], "nv[j] = 2 == 0 ? pv"),
        ("fib_rebote", [20, 2.9], "double r = 0.618;"),
        ("fib_ruptura", [20, -1], "double r = 0.786;"),
        ("patron", ["2"], 'PATRON("3WHITESOLDIERS", i) > 0 : PATRON("3BLACKCROWS", i) < 0;'),
        ("patron", [-5], '"HAMMER"'),
        ("cci", [20, -100], "SubeSobre(x, -(-100.0), i) : BajaBajo(x, -100.0, i);"),
        ("williams", [14, -20], "lo = -100 + -20.0, hi = -(-20.0);"),
        ("rsi", [14, -30], "100 - -30.0"),
    ],
)
def test_parameters_in_signals(fam, p, trozo):
    assert trozo in senal(fam, p)


@pytest.mark.parametrize(
    ("fam", "p", "error"),
    [
        ("rsi", 14, TypeError),
        ("hueco", [1, "x"], ValueError),
        ("nada", [1, math.inf, None], OverflowError),
        ("fib_rebote", [20, 4], IndexError),
        ("fib_rebote", [20, "2.0"], ValueError),
        ("patron", [-6], IndexError),
        ("patron", [1e30], IndexError),
        (["rsi"], [], TypeError),
    ],
)
def test_signals_that_fail(fam, p, error):
    with pytest.raises(error):
        senal(fam, p)


def test_the_tables():
    assert len(set(forjasesor.SOPORTADAS)) == 54
    assert sorted(forjasesor.SOPORTADAS) == forjasesor.SOPORTADAS
    assert [senal(fam, []) for fam in ("Keltner", "", None, 7)] == [None] * 4
    assert len({z["t"] for z in FILTROS if filtro(z)}) == 29
    assert list(forjasesor.SEG_TF.items()) == [("1h", 3600), ("4h", 14400), ("1d", 86400)]
    assert list(forjasesor.TF.items()) == [
        *((f"{m}m", (f"PERIOD_M{m}", m, 0)) for m in (1, 5, 10, 15, 30)),
        ("1h", ("PERIOD_H1", 60, 0)),
        ("4h", ("PERIOD_H1", 240, 14400)),
        ("1d", ("PERIOD_H1", 1440, 86400)),
    ]


@pytest.mark.parametrize(
    ("z", "condicion"),
    [
        ({"t": "tendencia", "sobre": None}, "!(Mayor(C[i], e[i]))"),
        ({"t": "rsi_zona", "lim": 30, "sobre": 0}, "Menor(x[i], 30.0)"),
        ({"t": "adx"}, "Mayor(x[i], 0.0)"),
        ({"t": "cerca_maximo", "n": 15.5}, "C[i] >= MaxV(H, i, 16) * (1 - 1.0 / 100.0)"),
        ({"t": "volumen_alto"}, "Mayor(V[i], 1.0 * mv[i])"),
        ({"t": "volumen_alto", "sobre": False, "k": "unread"}, "Menor(V[i], mv[i])"),
        ({"t": "racha"}, "(i >= 0 && C[i-0] > O[i-0]) && (i >= 1 && C[i-1] > O[i-1])"),
        ({"t": "racha", "n": 1.9, "sobre": False}, "(i >= 0 && C[i-0] < O[i-0])"),
        ({"t": "dia", "dias": [1, 3.9, "1"], "sobre": False}, "NYDOW[i] == 1 || NYDOW[i] == 3 || NYDOW[i] == 1"),
        ({"t": "mes"}, "false"),
        ({"t": "hora", "desde": -1.5, "hasta": 2}, "hs >= -1 && hs < 2"),
    ],
)
def test_conditions_of_filters(z, condicion):
    assert filtro(z)[1] == condicion


@pytest.mark.parametrize(
    ("z", "error"),
    [
        ({}, KeyError),
        ({"t": "vela_previa", "n": "abc"}, ValueError),
        ({"t": "nada", "lim": None}, TypeError),
        ({"t": "hora", "desde": 0}, KeyError),
        ({"t": "dia", "dias": None}, TypeError),
        ({"t": "racha", "n": 0.9}, ValueError),
        ({"t": "racha", "n": 2**40}, ValueError),
        ({"t": "racha", "n": 2**63}, ValueError),
        ({"t": "racha", "n": 1e20}, ValueError),
        ({"t": "adx", "tf": "15m"}, KeyError),
    ],
)
def test_filters_that_fail(z, error):
    with pytest.raises(error):
        filtro_completo(z, 0)


def test_where_a_filter_goes():
    assert filtro_completo({"t": "dia", "dias": [1], "tf": ""}, 0) == ("   if(!(NYDOW[i] == 1)) return false;", None)
    assert filtro_completo({"t": "tendencia", "n": 50}, 0) == (
        "   { double e[]; EMA(C, 50, e); if(!(Mayor(C[i], e[i]))) return false; }",
        None,
    )
    assert filtro_completo(z={"t": "rsi_zona", "tf": "4h", "n": 14, "lim": 50}, j=2) == (
        "   if(!FiltroSup2(i)) return false;",
        "bool FiltroSup2(int ib)                   // rsi_zona en velas de 4h (solo velas superiores ya cerradas)\n"
        "  {\n"
        "   int i = PrepararSup(14400, ib); bool r = false;\n"
        "   if(i >= 0) { double x[]; RSI(C, 14, x); r = (Mayor(x[i], 50.0)); }\n"
        "   RestaurarBase(); return r;\n"
        "  }",
    )
    assert filtro_completo({"t": ["adx"], "tf": "15m"}, 0) == (None, None)


@pytest.mark.parametrize(
    ("gen", "motivo"),
    [
        ({}, ""),
        ({"filtros": [{"t": "adx", "tf": "1h"}]}, ""),
        ({"fam": None, "filtros": [{"t": "luna"}]}, "la señal «None» llega en la fase 2"),
        ({"filtros": [{"t": "luna"}, {"t": "adx", "tf": "15m"}]}, "el filtro «luna» todavía no se exporta"),
        ({"filtros": [{"t": "luna", "tf": "15m"}]}, "temporalidad superior «15m» no admitida"),
    ],
)
def test_the_first_obstacle_is_the_reason(gen, motivo):
    assert exportable({"gen": {"fam": "ema", "p": []} | gen}) == (not motivo, motivo)
