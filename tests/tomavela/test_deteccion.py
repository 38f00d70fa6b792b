"""Both clock detectors, and how an import uses them."""

import json
import threading
from pathlib import Path

import numpy as np
import pandas as pd
import pytest

import tomavela
from apoyo.metatrader import COLUMNAS, exportar, hora_del_servidor, semanas, verano
from apoyo.procesos import en_otro_proceso
from apoyo.respuestas import camino_de_binance, zip_de

RELOJES = [(2, "eeuu"), (2, "europa"), (0, "ninguno"), (-6, "eeuu"), (14, "europa"), (3, "ninguno")]
POR_APERTURA = {"desfase": 2, "regla": "eeuu", "auto": True, "metodo": "apertura", "referencia": "EURUSD"}

# Sixty weeks of a currency pair, up to February 2025. It does not drift, so the months that are not
# compared leave no jump in the reference.
HORAS = semanas(60)
VELAS = pd.DataFrame(np.random.default_rng(1).normal(100, 0.5, (len(HORAS), 5)), HORAS, COLUMNAS)


def publicar(servicio, par: str, cierres: pd.Series) -> None:
    for (ano, mes), tramo in cierres.groupby([cierres.index.year, cierres.index.month]):
        filas = zip(tramo.index.as_unit("ms").asi8, tramo, strict=True)
        texto = "".join(f"{t},1,1,1,{cierre}\n" for t, cierre in filas)
        servicio.respuestas[camino_de_binance(par, "1h", ano, mes)] = zip_de(texto)


def con_ruido(cierres: pd.Series, veces: float) -> pd.Series:
    """The same moves plus noise that many times as large, for a correlation near 1 / sqrt(1 + veces²)."""
    return cierres + np.random.default_rng(2).normal(0, veces * cierres.std(), len(cierres))


def servidores_tras(*rutas, manual=None) -> dict:
    tomavela.importar(rutas, manual)
    return json.loads(Path(tomavela.SERVIDORES).read_text(encoding="utf-8"))


@pytest.mark.parametrize("reloj", RELOJES)
@pytest.mark.parametrize("ancla", [17, 18])
def test_week_openings_give_the_clock_back_despite_holidays(reloj, ancla):
    horas = semanas(150, "2005-09-04", ancla) + pd.Timedelta(minutes=45)
    # One closure in mid-week, which adds an opening, and one week that opens on Monday.
    horas = horas.delete(np.r_[1230:1270, 2400:2424])
    assert tomavela.detectar(t_srv=hora_del_servidor(horas, *reloj), ancla=ancla) == (*reloj, 148 / 150)


@pytest.mark.parametrize(("reloj", "elegido"), [((2, "eeuu"), (2, "europa")), ((0, "ninguno"), (-1, "europa"))])
def test_clocks_that_one_summer_cannot_tell_apart_go_to_the_first_rule(reloj, elegido):
    assert tomavela.detectar(hora_del_servidor(semanas(23, "2024-03-31"), *reloj), 17) == (*elegido, 1.0)


@pytest.mark.parametrize(
    ("velas", "hueco", "basta"),
    [(21, 129601, True), (20, 129601, False), (21, 129600, False), (21, -129601, False), (0, 1, False)],
)
def test_twenty_gaps_of_over_36_hours_are_needed(velas, hueco, basta):
    assert (tomavela.detectar(np.arange(velas) * hueco, 17) is not None) == basta


@pytest.mark.parametrize("reloj", RELOJES)
def test_real_binance_months_give_the_clock_back(servicio, muestras, datos, reloj):
    meses = sorted((muestras / "binance").glob("BTCUSDT-1h-*.csv"))
    for mes in meses:
        servicio.respuestas[camino_de_binance("BTCUSDT", "1h", 2021, int(mes.stem[-2:]))] = zip_de(mes.read_bytes())
    velas = pd.concat(pd.read_csv(mes, names=["t", *COLUMNAS], usecols=range(6), index_col="t") for mes in meses)
    velas.loc[1639000000000] = velas.iloc[-1]  # an export made in December, so that November counts
    velas.index = pd.to_datetime(velas.index, unit="ms", utc=True)

    registro = servidores_tras(exportar(datos / "btc.csv", velas, reloj, simbolo="BTCUSD"))["Demo"]
    assert (registro["desfase"], registro["regla"], registro["metodo"]) == (*reloj, "referencia")
    assert registro["correlacion"] > 0.99


def test_correlation_and_lead_are_those_of_pandas(servicio):
    publicar(servicio, "EURUSDT", con_ruido(VELAS.close, 1).round(2))  # rounded, so that some hours do not move
    referencia = np.log(tomavela._binance("EURUSDT", [(2024, mes) for mes in (3, 4, 10, 11)])).diff()
    # Some candles come again with other prices, some prices are missing, and a stretch is out of order.
    velas = pd.concat([VELAS[:1500], VELAS[1400:1450] * 2, VELAS[1600:], VELAS[1500:1600]])
    cierres = velas.close.round(1).mask(np.arange(len(velas)) % 97 == 0).to_numpy()
    t = hora_del_servidor(velas.index, 2, "europa")

    pruebas = []
    for regla in ("europa", "eeuu", "ninguno"):
        for w in range(-6, 15):
            serie = pd.Series(cierres, t - (w + verano(t - w * 3600, regla)) * 3600)
            pares = pd.concat([np.log(serie[~serie.index.duplicated()]).diff(), referencia], axis=1, join="inner")
            pruebas.append((pares[pares != 0].corr().iloc[0, 1], w, regla))
    (mejor, w, regla), (segunda, *_) = sorted(pruebas, reverse=True)[:2]

    assert (w, regla) == (2, "europa")
    esperado = (w, regla, round(mejor, 3), round(mejor - segunda, 3))
    assert tomavela.detectar_referencia(t_srv=t, cierres=cierres, par="EURUSDT") == esperado


@pytest.mark.parametrize(
    ("de_binance", "exportadas", "esperado"),
    [
        (500, 302, (3, "ninguno", 1.0, 0.0)),  # in April, 2 with either summer time is as good
        (499, 302, None),
        (500, 301, None),
    ],
)
def test_how_much_the_series_must_share(servicio, de_binance, exportadas, esperado):
    cierres = VELAS.close[:de_binance].set_axis(pd.date_range("2024-04-02", periods=de_binance, freq="h", tz="UTC"))
    publicar(servicio, "EURUSDT", cierres)
    t = [*hora_del_servidor(cierres.index[:exportadas], 2, "eeuu"), 1720000000]
    assert tomavela.detectar_referencia(t, cierres[: exportadas + 1], "EURUSDT") == esperado


@pytest.mark.parametrize(
    ("fin", "meses"),
    [
        ("2026-01-15", "2025-03 2025-04 2025-10 2025-11"),
        ("2025-12-02 00:00:00", "2024-04 2024-10 2024-11 2025-03 2025-04 2025-10"),
        ("2025-12-02 00:00:01", "2024-10 2024-11 2025-03 2025-04 2025-10 2025-11"),
        ("2025-03-15", "2024-03 2024-04 2024-10 2024-11"),
    ],
)
def test_which_months_are_asked_for(servicio, fin, meses):
    assert tomavela.detectar_referencia([int(pd.Timestamp(fin).timestamp()), 0], [1, 1], "X") is None
    assert sorted(servicio.pedidas) == [f"/data/spot/monthly/klines/X/1h/X-1h-{mes}.zip" for mes in meses.split()]


def test_months_are_fetched_four_at_a_time_and_merged_in_order(servicio, esperas):
    juntas = threading.Barrier(4, timeout=60)
    respuestas = [
        zip_de("open_time,o,h,l,close\n1735693200000,0,0,0,2\n1735689600000,0,0,0,1\n", "otro"),
        404,
        500,
        zip_de("1735693200000000,0,0,0,3.5\n"),
    ]
    for mes, respuesta in enumerate(respuestas, 1):
        servicio.respuestas[camino_de_binance("X", "1h", 2025, mes)] = [
            lambda _, r=respuesta: (juntas.wait(), r)[1],
            500,
        ]

    serie = tomavela._binance("X", [(2025, mes) for mes in range(1, 5)])
    assert list(serie.items()) == [(1735689600, 1.0), (1735693200, 3.5)]
    assert (len(servicio.pedidas), esperas) == (5, [1, 2])
    assert tomavela._binance("Y", [(2025, 1)]) is None


@pytest.mark.parametrize("texto", ["1,0,0,0\n", "1,0,0,0,caro\n", "\n"])
def test_a_broken_month_is_an_error(servicio, texto):
    servicio.por_defecto = zip_de(texto)
    with pytest.raises(ValueError, match="Binance"):
        tomavela._binance("X", [(2025, 1)])


def test_a_record_goes_from_opening_to_reference_to_forced_and_never_back(servicio, datos):
    ruta = exportar(datos / "a.csv", VELAS)
    assert list(servidores_tras(ruta)["Demo"].items()) == list(POR_APERTURA.items())
    exportar(datos / "a.csv", VELAS, (5, "europa"))
    assert servidores_tras(ruta) == {"Demo": POR_APERTURA}

    publicar(servicio, "EURUSDT", VELAS.close)
    hallado = {"desfase": 5, "regla": "europa", "correlacion": pytest.approx(1, abs=0.02), "auto": True}
    hallado |= {"metodo": "referencia", "referencia": "EURUSD"}
    assert list(servidores_tras(ruta)["Demo"].items()) == list(hallado.items())

    servicio.pedidas.clear()
    assert servidores_tras(ruta) == {"Demo": hallado}
    manual = {"Demo": {"auto": True, "regla": "ninguno", "desfase": np.int64(1)}, "": {"desfase": 0, "regla": "eeuu"}}
    servidores_tras(ruta, manual=manual)
    assert json.dumps(servidores_tras(ruta)) == json.dumps(
        {"Demo": {"auto": False, "regla": "ninguno", "desfase": 1}, "": {"desfase": 0, "regla": "eeuu", "auto": False}}
    )
    assert manual["Demo"]["auto"] is True
    assert servicio.pedidas == []


def test_candidates_are_tried_by_preference_until_one_is_good(servicio, datos):
    servicio.por_defecto = b"no es un ZIP"
    for par in ("PAXGUSDT", "BTCUSDT"):
        publicar(servicio, par, VELAS.close)
    elegidos = [
        exportar(datos / "btc.csv", VELAS, simbolo="BTCUSD"),
        exportar(datos / "minutos.csv", VELAS, simbolo="XAUUSD", tf="M5"),
        exportar(datos / "ajeno.csv", VELAS[:10], simbolo="AAPL", servidor="Otro"),
        exportar(datos / "_ref_sin_cierres.csv", VELAS[["open"]], simbolo="XAUUSD"),
        exportar(datos / "_ref_euro.csv", VELAS, simbolo="EURUSDm"),
    ]
    exportar(datos / "_ref_oro.csv", VELAS[["close"]], simbolo="#xau/usd")

    assert {nombre: r["referencia"] for nombre, r in servidores_tras(*elegidos).items()} == {"Demo": "#xau/usd"}
    pares = [camino.split("/")[5] for camino in servicio.pedidas]
    assert (set(pares[:-4]), pares[-4:]) == ({"EURUSDT"}, ["PAXGUSDT"] * 4)


@pytest.mark.parametrize(
    ("cierres", "metodo"),
    [
        pytest.param(con_ruido(VELAS.close, 2.5), "referencia", id="correlation near 0.37"),
        pytest.param(con_ruido(VELAS.close, 4), "apertura", id="correlation near 0.24"),
        pytest.param(VELAS.close["2024-04":"2024-10-20"], "apertura", id="summer only, so no lead"),
    ],
)
def test_a_weak_or_ambiguous_reference_is_not_trusted(servicio, datos, cierres, metodo):
    publicar(servicio, "EURUSDT", cierres)
    assert servidores_tras(exportar(datos / "a.csv", VELAS))["Demo"]["metodo"] == metodo


@pytest.mark.parametrize(("tardias", "decide"), [(6, "GBPJPY"), (7, "US30")])
def test_nine_openings_in_ten_must_be_on_time(datos, tardias, decide):
    def archivo(simbolo, horas):
        return exportar(datos / f"{simbolo}.csv", pd.DataFrame(1, horas, COLUMNAS), simbolo=simbolo)

    divisa = semanas(61).delete(np.arange(1, tardias + 1) * 120)
    rutas = [archivo("AAPL", HORAS), archivo("GBPJPY", divisa), archivo("US30", semanas(61, hora=18))]
    assert servidores_tras(*rutas) == {"Demo": POR_APERTURA | {"referencia": decide}}


def test_it_loads_and_imports_without_descargar(datos):
    codigo = """
        import sys
        sys.modules["descargar"] = sys.modules["pandas"] = None
        import tomavela
        print(tomavela.importar(sys.argv[1:])[1])
    """
    assert "apertura de la semana" in en_otro_proceso(codigo, exportar(datos / "a.csv", VELAS))
