"""A first download of minute candles, with the network taken out."""

import datetime as dt
import filecmp
from pathlib import Path

import numpy as np

import descargar
import rutas
from apoyo import descarga_llana
from apoyo.respuestas import camino_de_dukascopy, trozo_de_dukascopy
from bench import Duelo, caso

MINUTOS_POR_DIA = 1440


def un_dia(azar: np.random.Generator) -> bytes:
    cierres = 110_000 + azar.integers(-12, 13, MINUTOS_POR_DIA + 1).cumsum()
    apertura, cierre = cierres[:-1], cierres[1:]
    minimo = np.minimum(apertura, cierre) - azar.integers(0, 6, MINUTOS_POR_DIA)
    maximo = np.maximum(apertura, cierre) + azar.integers(0, 6, MINUTOS_POR_DIA)
    volumen = azar.uniform(1, 500, MINUTOS_POR_DIA).round(2)
    columnas = (np.arange(MINUTOS_POR_DIA) * 60, apertura, cierre, minimo, maximo, volumen)
    return trozo_de_dukascopy(zip(*(columna.tolist() for columna in columnas), strict=True))


@caso("descargar: two years of minute candles")
def dos_anos_de_minutos() -> Duelo:
    azar = np.random.default_rng(4)
    dias = [dt.date.today() - dt.timedelta(n) for n in range(730, 0, -1)]
    trozos = [
        (
            str(dia),
            camino_de_dukascopy("EURUSD", dia.year, dia.month, dia.day),
            (dia - dt.date(1970, 1, 1)).days * 86400,
        )
        for dia in dias
        if dia.weekday() < 5
    ]
    cuerpos = {camino: un_dia(azar) for _, camino, _ in trozos}
    descargar.bajar = lambda url, **_: cuerpos[url[url.index("/datafeed/") :]]

    nuestra, llana = Path(rutas.MINUTOS, "forex_EURUSD_1m.csv"), Path(rutas.MINUTOS, "llana.csv")

    def nuestro():
        nuestra.unlink(missing_ok=True)
        return descargar.duka_minutos("EURUSD", "forex", 2.0, lambda _: None)

    return Duelo(
        llano=lambda: descarga_llana.bajar_trozos(llana, {}, trozos, descargar.bajar),
        nuestro=nuestro,
        iguales=lambda _, completa: completa is True and filecmp.cmp(llana, nuestra, shallow=False),
        nota=lambda: f"{len(trozos)} pieces, {len(trozos) * MINUTOS_POR_DIA:,} rows, a save every 12 pieces.",
    )
