"""The MQL5 library, with the code of every family and filter, compiled and run on candles."""

from pathlib import Path

import numpy as np
import pandas as pd
import pytest
import talib
from numpy.testing import assert_allclose, assert_array_equal

import forjasesor
import generador
import sintetico
from apoyo import mql5
from apoyo.mql5 import FILTROS

HORA = 3600
DIA = 24 * HORA

# The template's inputs that the library reads, and the place that keeps that time.
SERVIDOR = "enum { VERANO_EEUU, VERANO_EUROPA }; const int DesfaseDelServidor = 2, VeranoDelServidor = VERANO_EUROPA;"
ZONA_DEL_SERVIDOR = "Europe/Athens"


def velas_bruscas(n: int, paso: str = "h", desde: str = "2021-01-04") -> pd.DataFrame:
    """Gaps, ties, dojis, bare bodies and flat candles, on a grid that keeps every sum exact."""
    rng = np.random.default_rng(3)
    hueco, cuerpo, arriba, abajo = (
        rng.choice(pasos, n) / 64
        for pasos in (
            [0, 0, 0, 1, -1, 3, -3, 7, -7],
            [0, 1, -1, 2, -2, 5, -5, 9, -9, 14, -14],
            *[[0, 0, 0, 1, 3, 8]] * 2,
        )
    )
    cierre = 128 + np.cumsum(hueco + cuerpo)
    apertura = cierre - cuerpo
    alto, bajo = np.maximum(apertura, cierre) + arriba, np.minimum(apertura, cierre) - abajo
    return sintetico.velas(n, 3, paso=paso, desde=desde).assign(open=apertura, high=alto, low=bajo, close=cierre)


def nueva_york(t: pd.DataFrame) -> pd.DatetimeIndex:
    return t.index.tz_convert("America/New_York")


def jornadas(t: pd.DataFrame):
    return t.groupby((nueva_york(t).tz_localize(None) + pd.Timedelta(hours=7)).normalize())


def de_ayer(t: pd.DataFrame, columna: str, reducir: str):
    return jornadas(t)[columna].agg(reducir).shift().iloc[jornadas(t).ngroup()]


def vwap(t: pd.DataFrame):
    sumas = jornadas(t.assign(dinero=(t.high + t.low + t.close) / 3 * t.volume)).cumsum()
    return sumas.dinero / sumas.volume


def punto_medio(t: pd.DataFrame, n: int) -> pd.Series:
    return (t.high.rolling(n).max() + t.low.rolling(n).min()) / 2


def supertrend(t: pd.DataFrame, n: int, factor: float):
    centro, banda = (t.high + t.low) / 2, factor * talib.ATR(*hlc(t), n)
    sentidos, techo, suelo = [0] * n, np.inf, -np.inf
    for antes, cierre, arriba, abajo in list(
        zip(t.close.shift(), t.close, centro + banda, centro - banda, strict=True)
    )[n:]:
        techo = arriba if arriba < techo or antes > techo else techo
        suelo = abajo if abajo > suelo or antes < suelo else suelo
        sentidos.append(1 if cierre > techo else -1 if cierre < suelo else sentidos[-1])
    return sentidos


def hlc(t: pd.DataFrame):
    return t.high, t.low, t.close


# MQL5 that fills `x`, and the same series from elsewhere.
INDICADORES = {
    "SMA(C, 20, x)": lambda t: talib.SMA(t.close, 20),
    "EMA(C, 20, x)": lambda t: talib.EMA(t.close, 20),
    "EMA(C, 0, x)": lambda t: t.close,
    "EMA(C, 2000000000, x)": lambda t: t.close * np.nan,
    "WMA(C, 9, a); SMA(a, 3, b); EMA(b, 5, x)": lambda t: talib.EMA(talib.SMA(talib.WMA(t.close, 9), 3), 5),
    "KAMA(C, 10, x)": lambda t: talib.KAMA(t.close, 10),
    "ATR(14, x)": lambda t: talib.ATR(*hlc(t), 14),
    "RSI(C, 14, x)": lambda t: talib.RSI(t.close, 14),
    "STOCHK(H, L, C, 14, x)": lambda t: talib.STOCHF(*hlc(t), 14, 1)[0],
    "RSI(C, 14, a); STOCHK(a, a, a, 5, x)": lambda t: talib.STOCHRSI(t.close, 14, 5, 1)[0],
    "DMI(14, x, a)": lambda t: talib.PLUS_DI(*hlc(t), 14),
    "DMI(14, a, x)": lambda t: talib.MINUS_DI(*hlc(t), 14),
    "ADX(14, x)": lambda t: talib.ADX(*hlc(t), 14),
    "WILLR(14, x)": lambda t: talib.WILLR(*hlc(t), 14),
    "SAR(0.02, 0.2, x)": lambda t: talib.SAR(t.high, t.low, 0.02, 0.2),
    "OBV(x)": lambda t: talib.OBV(t.close, t.volume),
    "CCI(20, x)": lambda t: talib.CCI(*hlc(t), 20),
    "MFI(14, x)": lambda t: talib.MFI(*hlc(t), t.volume, 14),
    "ULTOSC(x)": lambda t: talib.ULTOSC(*hlc(t)),
    "ROC(C, 10, x)": lambda t: talib.ROC(t.close, 10),
    "AROON(14, x, a)": lambda t: talib.AROON(t.high, t.low, 14)[0],
    "AROON(14, a, x)": lambda t: talib.AROON(t.high, t.low, 14)[1],
    "BBANDS(C, 20, 1.5, x, a, b)": lambda t: talib.BBANDS(t.close, 20, 1.5, 1.5)[0],
    "BBANDS(C, 20, 1.5, a, b, x)": lambda t: talib.BBANDS(t.close, 20, 1.5, 1.5)[2],
    "PENDIENTE(C, 14, x)": lambda t: talib.LINEARREG_SLOPE(t.close, 14),
    "ADOSC(x)": lambda t: talib.ADOSC(*hlc(t), t.volume, 3, 10),
    "SUPERTREND(10, 2.0, x)": lambda t: supertrend(t, 10, 2.0),
    "ICHIMOKU(a, b, x, c)": lambda t: ((punto_medio(t, 9) + punto_medio(t, 26)) / 2).shift(26),
    "ICHIMOKU(a, b, c, x)": lambda t: punto_medio(t, 52).shift(26),
    "VWAP(x)": vwap,
    "DIARIO(x, a, b)": lambda t: de_ayer(t, "high", "max"),
    "DIARIO(a, x, b)": lambda t: de_ayer(t, "low", "min"),
    "DIARIO(a, b, x)": lambda t: de_ayer(t, "close", "last"),
    "Dim(x); x[i] = PosEnDia(i)": lambda t: jornadas(t).cumcount(),
    "Dim(x); x[i] = Mediana(C, i, 100)": lambda t: t.close.rolling(100).median(),
    "PorK(H, 2.0, a); Restar(a, L, x)": lambda t: 2 * t.high - t.low,
}

PATRONES = [
    *("ENGULFING", "BELTHOLD", "HAMMER", "SHOOTINGSTAR", "MORNINGSTAR", "EVENINGSTAR", "MORNINGDOJISTAR"),
    *("EVENINGDOJISTAR", "3WHITESOLDIERS", "3BLACKCROWS", "HARAMI", "PIERCING", "DARKCLOUDCOVER", "3INSIDE"),
    *("3OUTSIDE", "MARUBOZU", "KICKING"),
]

PARAMETROS = dict.fromkeys(forjasesor.SOPORTADAS, (10, 30, 40)) | {
    "keltner": (20, 1),
    "boll": (20, 1.5),
    "sar": (2, 20),
    "cci": (20, -50),
    "ruptura_volumen": (10, 12),
    "vela_volumen": (12,),
    "ultosc": (45,),
    "adx_sube": (20,),
    "pivote": (1,),
    "rango_apertura": (3,),
    "fib_rebote": (20, 0),
    "fib_ruptura": (20, 1),
    "patron": (3,),
}

OTROS = {
    "calendario": "return NYMES[i] * 100000 + NYDOW[i] * 10000 + NYMIN[i];",
    "verano en Europa": "return VeranoEnEuropa(INICIO[i]);",
    **{
        f"superior {paso}": f"int j = PrepararSup({segundos}, i);"
        " double r = j < 0 ? NV : O[j] + 2 * H[j] + 4 * L[j] + 8 * C[j] + V[j]; RestaurarBase(); return r - C[i];"
        for paso, segundos in (("4h", 4 * HORA), ("D", DIA))
    },
}


@pytest.fixture(scope="module")
def medir(tmp_path_factory):
    """One program holds every case. A signal counts 1 for buying and 2 for selling, a filter likewise by `sobre`."""
    funciones = [SERVIDOR, Path(forjasesor.AQUI, "biblioteca.mqh").read_text(encoding="utf-8")]
    casos = OTROS | {nombre: f'return PATRON("{nombre}", i);' for nombre in PATRONES}
    casos |= {codigo: f"double a[], b[], c[], x[]; {codigo}; return x[i];" for codigo in INDICADORES}
    for fam, p in PARAMETROS.items():
        funciones.append(f"bool Senal_{fam}(int i, int lado) {{\n{forjasesor.senal(fam, p)}\n}}")
        casos[fam] = f"return Senal_{fam}(i, 1) + 2 * Senal_{fam}(i, -1);"
    for z in (z | {"tf": tf} for z in FILTROS for tf in ("", "1h")):
        for sobre in (True, False):
            j = len(funciones)
            linea, funcion = forjasesor.filtro_completo(z | {"sobre": sobre}, j)
            funciones.append(f"{funcion or ''}\nbool Filtro{j}(int i) {{\n{linea}\nreturn true; }}")
        casos[z["t"] + z["tf"]] = f"return Filtro{j - 1}(i) + 2 * Filtro{j}(i);"
    tabla = "".join(f'{{"{nombre}", [](int i) -> double {{ {cuerpo} }}}},\n' for nombre, cuerpo in casos.items())
    generado = "\n".join([*funciones, f"const Caso CASOS[] = {{\n{tabla}}};"])
    programa = mql5.compilar("medidor", generado, tmp_path_factory.mktemp("medidor"), "-O1")

    def medir(caso, velas, segundos=HORA, desde=0, recortando=False) -> np.ndarray:
        salida = mql5.correr(programa, velas, caso, segundos, desde, *["recortando"] * recortando).stdout
        return np.array(salida.split(), dtype=float)

    return medir


def comparar_indicadores(medir, velas: pd.DataFrame) -> None:
    for codigo, referencia in INDICADORES.items():
        assert_allclose(medir(codigo, velas), referencia(velas.astype(float)), rtol=1e-9, atol=1e-7, err_msg=codigo)


def test_indicators_agree_with_other_sources(medir):
    comparar_indicadores(medir, sintetico.velas(300, 1, desde="2021-03-08"))
    comparar_indicadores(medir, velas_bruscas(300))


def test_indicators_on_real_candles(medir, muestras):
    ruta = muestras / "binance" / "BTCUSDT-1h-2021-03.csv"
    velas = pd.read_csv(ruta, names=["t", *generador.L.COLUMNAS], usecols=range(6), index_col="t")
    comparar_indicadores(
        medir, velas.astype({"volume": int}).set_axis(pd.to_datetime(velas.index, unit="ms", utc=True))
    )


def test_patterns_agree_with_talib(medir):
    velas = velas_bruscas(30_000)
    for nombre in PATRONES:
        esperado = np.sign(getattr(talib, f"CDL{nombre}")(velas.open, *hlc(velas)))[13:]
        assert esperado.any(), nombre
        assert_array_equal(medir(nombre, velas, desde=13), esperado, err_msg=nombre)


def test_the_calendar_follows_the_clock_changes(medir):
    for desde in ("2006-01-02", "2021-01-04"):
        horas = pd.date_range(desde, periods=2 * 8760, freq="h", tz="UTC")
        velas = sintetico.velas(len(horas), 1).set_axis(horas)
        ny = nueva_york(velas)
        assert_array_equal(medir("calendario", velas), ny.month * 100_000 + ny.day_of_week * 10_000 + ny.hour * 60)
        assert_array_equal(medir("verano en Europa", velas), horas.tz_convert("Europe/London").hour != horas.hour)
    dias = horas.tz_convert(ZONA_DEL_SERVIDOR).normalize().unique()
    assert_array_equal(medir("calendario", velas, DIA) // 10_000, dias.month * 10 + dias.day_of_week)


@pytest.mark.parametrize("desde", ["2021-03-22", "2021-10-25"], ids=["a day of 23 hours", "a day of 25"])
@pytest.mark.parametrize(("paso", "zona"), [("4h", "UTC"), ("D", ZONA_DEL_SERVIDOR)])
def test_a_higher_timeframe_is_its_last_closed_candle(medir, paso, zona, desde):
    velas = mql5.en_horario(velas_bruscas(300, desde=desde), "cripto")
    velas = velas.sample(frac=0.8, random_state=1).sort_index().tz_convert(zona)
    t = mql5.agrupar(velas, paso)
    al_cerrar = (t.open + 2 * t.high + 4 * t.low + 8 * t.close + t.volume).shift(freq=paso)
    esperado = al_cerrar.reindex(velas.index + pd.Timedelta(hours=1), method="ffill").to_numpy() - velas.close
    assert_array_equal(medir(f"superior {paso}", velas), esperado)
    if paso == "D":  # a daily candle is its own
        assert_array_equal(medir("superior D", velas, DIA)[:10], (al_cerrar.to_numpy() - t.close)[:10])


def test_the_day_before_monday_is_friday(medir):
    velas = mql5.en_horario(sintetico.velas(718, 1, desde="2021-03-01"), "forex")
    t = mql5.agrupar(velas, "4h")
    ayer = pd.Series(medir("DIARIO(a, b, x)", velas, 4 * HORA), t.index).at_time("12:00")
    assert_array_equal(ayer, t.close.at_time("20:00").loc[lambda x: x.index.day_of_week < 5].shift())
    # Each daily candle is a day, even the hour that this server has on some Sundays of March.
    dias = mql5.agrupar(velas.tz_convert(ZONA_DEL_SERVIDOR), "D")
    assert_array_equal(medir("DIARIO(a, b, x)", velas, DIA), dias.close.shift())


def test_no_signal_depends_on_later_candles(medir):
    velas = velas_bruscas(500)
    for fam in forjasesor.SOPORTADAS:
        entera = medir(fam, velas)
        assert_array_equal(medir(fam, velas, recortando=True), entera, err_msg=fam)
        assert fam.startswith("vela_") or {0, 1, 2} <= set(entera), fam  # patterns are rarer, and have their test


def test_selling_is_buying_upside_down(medir):
    velas = sintetico.velas(500, 4)
    espejo = mql5.espejo(velas)
    # Left out: patterns, whose two forms differ, and what weighs by the price level.
    for fam in (f for f in forjasesor.SOPORTADAS if not f.startswith("vela_") and f not in ("mfi", "doble_suelo")):
        assert_array_equal(medir(fam, velas, desde=60) // 2, medir(fam, espejo, desde=60) % 2, err_msg=fam)


def test_no_filter_depends_on_later_candles(medir):
    velas = velas_bruscas(560, "30min", "2021-01-18")
    for caso in (z["t"] + tf for z in FILTROS for tf in ("", "1h")):
        entera = medir(caso, velas, HORA // 2, desde=400)
        assert_array_equal(medir(caso, velas, HORA // 2, desde=400, recortando=True), entera, err_msg=caso)
        assert len(set(entera)) > 1, caso


def test_a_short_flat_market_stops_nothing(medir):
    """No index out of range and no division by zero, from the very first candle."""
    velas = sintetico.velas(130, 1).assign(open=1.1, high=1.1, low=1.1, close=1.1, volume=0)
    for caso in [*forjasesor.SOPORTADAS, *(z["t"] + "1h" for z in FILTROS)]:
        assert len(medir(caso, velas, recortando=True)) == len(velas)


def test_the_engine_fires_on_the_same_candles(medir):
    velas = sintetico.velas(500, 2)
    sintetico.guardar_mercado("forex_M", velas)
    lab = generador.L.Laboratorio("forex")
    for fam, cuantos in {"ema": 2, "rsi": 2, "donchian": 1, "precio_media": 1, "momento": 1}.items():
        compra, vende = (lab.senal("M", "1h", fam, PARAMETROS[fam][:cuantos], lado) for lado in (1, -1))
        assert_array_equal(medir(fam, velas), compra + 2 * vende, err_msg=fam)
