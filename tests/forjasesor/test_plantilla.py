"""Whole exported files, compiled and left to trade with a simulated broker."""

import numpy as np
import pandas as pd
import pytest
from numpy.testing import assert_allclose, assert_array_equal

import forjasesor
import generador
import sintetico
from apoyo import mql5

REQUOTE, TIEMPO_AGOTADO, MERCADO_CERRADO = 10004, 10012, 10018
EN_EUROPA = "servidor en Europa"  # every other server keeps the template's default clock
BOLSA = {"abre": 16.5, "cierra": 23, "dias": 5}  # on that clock


def por_volumen(gen=None, **otros) -> dict:
    """Its signal is a candle of high volume, which a test can put anywhere without moving the ATR."""
    genoma = {"stop": 2, "tp": 4, "barras": 4} | (gen or {})
    return sintetico.estrategia("E7", "M", "vela_volumen", [20], gen=genoma, **otros)


DE_AMBOS_LADOS = {
    "fija": por_volumen(),
    "riesgo": por_volumen(tamano="riesgo", riesgo_pct=0.5, cartera=["A", "B", "C"]),
    "arrastre": por_volumen({"salida": "arrastre", "tp": 0, "barras": 9}),
    "breakeven": por_volumen({"be": 1.5}),
    "contraria": por_volumen({"salida": "contraria"}),
    "stop": por_volumen({"entrada": {"tipo": "stop", "k": 0.5, "vence": 2}}),
    "limite": por_volumen({"entrada": {"tipo": "limite", "k": 1, "vence": 2}, "sesion": True}),
}
DEL_MOTOR = {
    "ema": sintetico.estrategia("E1", "M", "ema", (5, 20)),
    "rsi": sintetico.estrategia("E2", "M", "rsi", (7, 30), lado=-1, tamano="riesgo", riesgo_pct=0.7),
    "donchian": sintetico.estrategia("E3", "M", "donchian", [10], gen={"stop": 1, "tp": 1.5, "barras": 3}),
    "precio_media": sintetico.estrategia("E4", "M", "precio_media", [10], tf="5m", lado=-1, gen={"barras": 12}),
    "momento": sintetico.estrategia("E5", "M", "momento", [3], tf="1d", gen={"stop": 9, "tp": 0, "barras": 2}),
}
DEL_MOTOR[EN_EUROPA] = DEL_MOTOR["desde el domingo"] = DEL_MOTOR["momento"]
ESTRATEGIAS = {
    **{f"{nombre}{lado:+}": x | {"lado": lado} for nombre, x in DE_AMBOS_LADOS.items() for lado in (1, -1)},
    **DEL_MOTOR,
    "4h": por_volumen({"barras": 1}, tf="4h"),
    "accion": por_volumen({"barras": 2}, clase="accion"),
    "filtrada": por_volumen({"filtros": [{"t": "hora", "desde": 0, "hasta": 2}, {"t": "racha", "n": 1, "tf": "4h"}]}),
    **{
        f"intradia {tf}": sintetico.estrategia(
            "E6", "M", "momento", [3], tf=tf, clase="accion", gen={"stop": 9, "tp": 0, "barras": 20, "sesion": True}
        )
        for tf in ("4h", "1d")
    },
    "id largo": por_volumen() | {"id": "9" * 20},
}


def del_servidor(nombre: str, velas: pd.DataFrame) -> pd.DataFrame:
    zona, horas = ("Europe/London", 2) if nombre == EN_EUROPA else ("America/New_York", 7)
    return velas.tz_convert(zona).tz_localize(None).tz_localize("UTC").shift(horas, "h")


@pytest.fixture(scope="module")
def operar(tmp_path_factory):
    """Each file is compiled in a namespace of its own. Of several markets, the last one's is taken."""
    codigos = {nombre: forjasesor.exportar(x)["archivos"][-1]["codigo"] for nombre, x in ESTRATEGIAS.items()}
    codigos[EN_EUROPA] = codigos[EN_EUROPA].replace("= VERANO_EEUU;", "= VERANO_EUROPA;")
    generado = "".join(f"namespace a{k} {{\n{codigo}}}\n" for k, codigo in enumerate(codigos.values()))
    assert "{{" not in generado
    tabla = ", ".join(f'{{"{nombre}", a{k}::OnInit, a{k}::OnTick}}' for k, nombre in enumerate(ESTRATEGIAS))
    programa = mql5.compilar(
        "corredor", f"{generado}const Asesor ASESORES[] = {{{tabla}}};", tmp_path_factory.mktemp("corredor")
    )

    def operar(nombre: str, velas: pd.DataFrame, **ajustes) -> tuple[list[tuple], str]:
        """The events, as (candle, what, numbers...), and the log."""
        ajustes = {"lado": ESTRATEGIAS[nombre]["lado"], "desfase": 2} | ajustes
        hecho = mql5.correr(programa, del_servidor(nombre, velas), nombre, *(f"{k}={v}" for k, v in ajustes.items()))
        lineas = map(str.split, hecho.stdout.splitlines())
        return [(int(vela), que, *map(float, numeros)) for vela, que, *numeros in lineas], hecho.stderr

    return operar


def vela(apertura, cierre=None, *, alto=None, bajo=None, volumen=100) -> tuple:
    cierre = cierre or apertura
    return apertura, alto or max(apertura, cierre) + 0.5, bajo or min(apertura, cierre) - 0.5, cierre, volumen


QUIETA = vela(100)
SENAL = (99.75, 100.5, 99.5, 100, 1000)
CONTRARIA = (100.25, 100.5, 99.5, 100, 1000)
PREVIAS = 100


def escena(*velas: tuple, a_las: str = "02:00", lado: int = 1) -> pd.DataFrame:
    """Quiet hours with an ATR of 1, a signal at that New York time, those candles, and quiet again.

    For selling, all is mirrored about 100.
    """
    filas = [*[QUIETA] * PREVIAS, SENAL, *velas]
    filas += [vela(filas[-1][3])] * 20
    senal = pd.Timestamp(f"2021-01-14 {a_las}", tz="America/New_York")
    horas = pd.date_range(senal - pd.Timedelta(hours=PREVIAS), periods=len(filas), freq="h")
    t = pd.DataFrame(filas, index=horas, columns=generador.L.COLUMNAS)
    return t if lado > 0 else mql5.espejo(t)


def relato(sucesos: list[tuple], lado: int = 1) -> str:
    """Each event's candle, counted from the signal, and its prices, mirrored back for selling."""
    frases = []
    for k, que, *numeros in sucesos:
        que = {("compra", 1): "abre", ("vende", -1): "abre"}.get((que, lado), que)
        precios = [p for p in numeros[: {"abre": 3, "mueve": 2}.get(que, 1)] if p]
        vistos = precios if lado > 0 or que == "rechaza" else [200 - p for p in precios]
        frases.append(" ".join([str(k - PREVIAS), que, *(f"{p:g}" for p in vistos)]))
    return "; ".join(frases)


SUBE = [vela(100, 101.5), vela(101.5, 101), vela(101, 102)]
ABRE = "1 abre 100 98 104"

# The strategy, the candles after its signal, the broker's settings, and what must happen.
ESCENAS = {
    "time runs out": ("fija", [], {}, f"{ABRE}; 5 cierra 100"),
    "target": ("fija", [vela(100, alto=104)], {}, f"{ABRE}; 1 objetivo 104"),
    "one position at a time": (
        "fija",
        [QUIETA, SENAL, QUIETA, SENAL],
        {},
        f"{ABRE}; 5 cierra 100; 5 abre 100 98 104; 9 cierra 100",
    ),
    "no entry in the candle that stops": ("fija", [QUIETA, SENAL, vela(97)], {}, f"{ABRE}; 3 stop 97"),
    "only the exit by signal minds the opposite one": ("fija", [QUIETA, CONTRARIA], {}, f"{ABRE}; 5 cierra 100"),
    "opposite signal": ("contraria", [QUIETA, CONTRARIA], {}, f"{ABRE}; 3 cierra 100"),
    "trailing stop": ("arrastre", [*SUBE, vela(102, 99)], {}, "1 abre 100 98; 2 mueve 99.5; 4 mueve 100; 4 stop 100"),
    "a gap beyond the new stop": ("arrastre", [vela(100, 103), vela(100.5)], {}, "1 abre 100 98; 2 cierra 100.5"),
    "short of breakeven": ("breakeven", [vela(100, 101.25), vela(101.25, 99)], {}, f"{ABRE}; 5 cierra 99"),
    "breakeven holds": ("breakeven", [*SUBE[:2], vela(101, 99)], {}, f"{ABRE}; 2 mueve 100 104; 3 stop 100"),
    "stop order": ("stop", [QUIETA, vela(100, 101)], {}, "1 pone 101; 2 abre 101 99 105; 6 cierra 101"),
    "stop order already passed": ("stop", [vela(102)], {}, "1 abre 102 100 106; 5 cierra 102"),
    "an order expires": ("stop", [SENAL, QUIETA, vela(100, 102)], {}, "1 pone 101; 3 retira"),
    "an expired order gives way": ("stop", [QUIETA, SENAL], {}, "1 pone 101; 3 retira; 3 pone 101; 5 retira"),
    "limit order": ("limite", [vela(100, 99)], {}, "1 pone 99; 1 abre 99 97 103; 5 cierra 99"),
    "limit order already passed": ("limite", [vela(98.5)], {}, "1 abre 98.5 96.5 102.5; 5 cierra 98.5"),
    "a requote is tried again": (
        "fija",
        [],
        {"rechazo": REQUOTE},
        "1 rechaza 10004; 1 abre 99.5 97.5 103.5; 5 cierra 100",
    ),
    "but not beyond its candle": (
        "fija",
        [],
        {"rechazo": MERCADO_CERRADO, "rechazos": 4},
        "; ".join(["1 rechaza 10018"] * 4),
    ),
    "a time-out is not": ("fija", [], {"rechazo": TIEMPO_AGOTADO}, "1 rechaza 10012"),
    "an exit always is": (
        "contraria",
        [QUIETA, CONTRARIA],
        {"rechazo": TIEMPO_AGOTADO, "desde": 1, "rechazos": 4},
        "; ".join([ABRE, *["3 rechaza 10012"] * 4, "4 cierra 100"]),
    ),
    "a stop waits for the broker's distance": (
        "breakeven",
        [vela(100, 101.5), vela(100.75, 101.5)],
        {"distancia": 100_000},
        f"{ABRE}; 2 mueve 100 104; 5 cierra 101.5",
    ),
    "a restart keeps count": (
        "arrastre",
        SUBE,
        {"reinicio": PREVIAS + 3},
        "1 abre 100 98; 2 mueve 99.5; 4 mueve 100; 10 cierra 102",
    ),
    "a restart does not enter late": ("fija", [vela(100, bajo=97)], {"reinicio": PREVIAS + 1}, f"{ABRE}; 1 stop 98"),
    "another's position is left alone": ("fija", [], {"ajena": 1}, f"{ABRE}; 5 cierra 100"),
    "and never netted with": ("fija", [], {"ajena": 1, "neta": 1}, ""),
    "not even by an older order": (
        "stop",
        [QUIETA, vela(100, 101)],
        {"ajena": PREVIAS + 2, "neta": 1},
        "1 pone 101; 2 retira",
    ),
    "which stays where nothing nets": ("stop", [], {"ajena": PREVIAS + 2}, "1 pone 101; 3 retira"),
}


@pytest.mark.parametrize(("nombre", "velas", "ajustes", "esperado"), ESCENAS.values(), ids=ESCENAS)
def test_each_way_in_and_out_on_both_sides(operar, nombre, velas, ajustes, esperado):
    for lado in (1, -1):
        sucesos, registro = operar(f"{nombre}{lado:+}", escena(*velas, lado=lado), **ajustes)
        assert relato(sucesos, lado) == esperado
        assert registro.count("No se pudo") == esperado.count("rechaza")


def test_the_clock_of_new_york(operar):
    for nombre, a_las, velas, esperado in [
        ("limite+1", "14:00", [vela(100, 99)], "1 pone 99; 1 abre 99 97 103; 2 cierra 99"),  # at 16:59
        ("limite+1", "15:00", [], "1 pone 99; 1 retira"),
        ("limite+1", "16:00", [], "1 pone 99; 3 retira"),
        ("accion", "08:00", [], ""),
        ("accion", "14:00", [], f"{ABRE}; 20 cierra 100"),  # after 15:00 and the next day's 9:00
        ("accion", "15:00", [], "18 abre 100.5 98.5 104.5; 20 cierra 100"),  # at 9:40
        ("4h", "02:00", [], f"{ABRE}; 5 cierra 100"),  # it is 8:00 UTC at its close
        ("4h", "00:00", [], "3 abre 100 98 104; 7 cierra 100"),
        ("filtrada", "10:00", [], f"{ABRE}; 5 cierra 100"),
        ("filtrada", "09:00", [], ""),
        ("filtrada", "11:00", [], ""),
    ]:
        t = escena(*velas, a_las=a_las)
        if nombre != "accion":  # the four-hour candle that ends at 11:00 or at 3:00 rises, and is busy
            t.loc[t.index[PREVIAS - 3 : PREVIAS + 1], "open"] = 99.75
            t.loc[t.index[PREVIAS], "volume"] = 2000
        assert relato(operar(nombre, t)[0]) == esperado, (nombre, a_las)


def test_a_terminal_started_before_the_open_misses_nothing(operar):
    velas = mql5.en_horario(sintetico.velas(500, 5, desde="2021-02-01"), "accion")
    sin_apagar, _ = operar("momento", velas, **BOLSA)
    assert len(sin_apagar) > 10
    for enciende, esperado in [(15, sin_apagar), (16.25, sin_apagar), (16.75, [])]:  # 8:00, 9:15 and 9:45
        assert operar("momento", velas, enciende=enciende, **BOLSA)[0] == esperado, enciende


@pytest.mark.parametrize("nombre", ["intradia 4h", "intradia 1d"])
def test_the_session_ends_when_the_symbol_stops_trading(operar, nombre):
    velas = mql5.en_horario(sintetico.velas(500, 5, desde="2021-02-01"), "accion")
    horas = velas.index.tz_convert("America/New_York")[[suceso[0] for suceso in operar(nombre, velas, **BOLSA)[0]]]
    assert len(horas) > 10
    assert list(horas[1::2]) == [apertura.replace(hour=15) for apertura in horas[::2]]


def test_sizes_spread_and_magic_number(operar):
    """A lot is 10 units, so at 100 it is worth 1,000 and a stop of 2 risks 20."""
    for nombre, ajustes, apertura in [
        ("fija+1", {"horquilla": 0.25}, ("compra", 100.25, 98.25, 104.25, 99.75, 7_700_007)),
        ("fija-1", {"horquilla": 0.25}, ("vende", 100, 102, 96, 100, 7_700_007)),
        ("fija+1", {"capital": 1e9}, ("compra", 100, 98, 104, 5000, 7_700_007)),  # the broker's largest
        ("riesgo+1", {"capital": 80_000}, ("compra", 100, 98, 104, 6.66, 9_700_007)),  # 0.5 % of a third
    ]:
        sucesos, _ = operar(nombre, escena(lado=ESTRATEGIAS[nombre]["lado"]), **ajustes)
        assert sucesos[0][1:] == apertura
        assert [suceso[1] for suceso in sucesos[1:]] == ["cierra"]


def test_what_it_tells_its_user(operar):
    for nombre, ajustes, aviso, opera in [
        ("riesgo+1", {"capital": 100}, "lote mínimo", False),
        ("id largo", {}, "número mágico", False),
        ("fija+1", {"desfase": 3}, "hora del servidor", True),
    ]:
        sucesos, registro = operar(nombre, escena(), **ajustes)
        assert aviso in registro
        assert bool(sucesos) == opera
    assert "hora del servidor" not in operar("fija+1", escena())[1]


@pytest.mark.parametrize("nombre", DEL_MOTOR)
def test_it_trades_as_the_engine_backtests(operar, nombre):
    """Across a change of clock, with gaps, and for longer than the history it loads. Days are the server's."""
    x = {"tamano": "capital", "riesgo_pct": 1.0} | DEL_MOTOR[nombre]
    paso = pd.Timedelta(generador.L.DURACION[x["tf"]])
    paso_fuente = min(paso, pd.Timedelta(hours=1))
    cuantas = 1900 if x["gen"]["fam"] in ("ema", "momento") else 700
    fuente = sintetico.velas(cuantas, 5, desde="2021-03-01", paso=paso_fuente)
    fuente.iloc[:, :4] = fuente.iloc[:, :4].add(np.arange(len(fuente)) // 7 % 3 * 0.3, axis=0).round(5)
    if nombre == "desde el domingo":
        fuente = mql5.en_horario(fuente, "forex")
    importada = del_servidor(nombre, fuente) if x["tf"] == "1d" else fuente
    lab = generador.L.Laboratorio("forex")
    lab.cache["M", x["tf"]] = generador.L.Datos(mql5.agrupar(importada, paso))
    abre, cierra, rendimiento = zip(*lab.correr(generador.dic(x, x["gen"]), ["M"], 0, 2**62), strict=True)

    sucesos, _ = operar(nombre, fuente, segundos=paso_fuente.seconds, comision=generador.L.COSTE, capital=2e6)
    aperturas, cierres = sucesos[::2], sucesos[1::2]
    inicios = importada.index.floor(paso).as_unit("ns").asi8
    assert len(abre) > 5
    assert_array_equal(inicios[[a[0] for a in aperturas]], abre)
    assert_array_equal(inicios[[c[0] for c in cierres]], cierra[: len(cierres)])  # the last may still be open
    assert_allclose([c[3] for c in cierres], rendimiento[: len(cierres)], atol=2e-7, rtol=2e-5)
