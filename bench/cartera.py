"""Building a portfolio."""

import cProfile
import pstats

import cartera
import generador
from apoyo import cartera_llana
from bench import Duelo, caso

PETICION = {"max_n": 10, "pesos": "volatilidad"}


def duelo(ids: list[str], serie_llana, **otros) -> Duelo:
    def llano():
        series, cortes = {}, {}
        for ident in ids:
            series[ident], cortes[ident] = serie_llana(ident)
        return cartera_llana.construir(series, cortes, **PETICION)

    return Duelo(
        llano=llano,
        nuestro=lambda: cartera.construir({"ids": ids} | PETICION),
        iguales=lambda esperado, nuestro: cartera_llana.sin_reloj(nuestro) == esperado,
        **otros,
    )


@caso("cartera.construir, 200 series of 10 years in hand")
def con_las_series():
    series = cartera_llana.series_inventadas(200, 3700, semilla=1)
    cartera.serie = lambda ident: (series[ident], "2020-01-01")
    return duelo(list(series), cartera.serie)


@caso("cartera.construir, 50 strategies of 10 years, warm cache")
def con_la_cache():
    ids = cartera_llana.guardar_estrategias(50, mercados=10, velas=78_000)
    for ident in ids:
        cartera.serie(ident)
    return duelo(ids, lambda ident: cartera_llana.serie(ident, cartera.CACHE), nota=lambda: reparto_del_tiempo(ids))


def reparto_del_tiempo(ids: list[str]) -> str:
    with cProfile.Profile() as perfil:
        cartera.construir({"ids": ids} | PETICION)
    tiempos = pstats.Stats(perfil)
    codigo = generador.leer.__code__
    _, _, _, leyendo, _ = tiempos.stats[codigo.co_filename, codigo.co_firstlineno, codigo.co_name]
    return f"{leyendo / tiempos.total_tt:.0%} of our time is generador.leer, which reads the whole cache for every id"
