"""Generated bad input gives a result or a clear error, and damages no file."""

import json
import zipfile
import zlib
from pathlib import Path

import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import rutas
import tomavela
from apoyo.disparates import ATOMOS, DISPARATES, JSON, NUMEROS, estropeados, sin_romperse
from apoyo.respuestas import zip_de

EXPORTACION = b"#VD1 tf=H1 simbolo=GBPUSD servidor=Demo\r\ntime,open,high,low,close,volume\r\n" + b"".join(
    b"%d,1.25,1.5,1.125,1.375,12\r\n" % (1736942400 + 604800 * semana) for semana in range(25)
)
MES = b"1735689600000,1,1,1,1.5,7\n1735693200000,1,1,1,1.25,7\n"
SERIES = st.lists(NUMEROS, max_size=30) | st.lists(st.integers(-(2**63), 2**63 - 1), min_size=45) | DISPARATES
REGLAS = st.sampled_from(["europa", "eeuu", "ninguno"]) | DISPARATES
RELOJES = st.fixed_dictionaries({"desfase": NUMEROS, "regla": REGLAS}, optional={"auto": JSON, "metodo": JSON})
ARGUMENTOS = {
    "cabecera": [DISPARATES],
    "clase_de": [st.fixed_dictionaries({"ruta": ATOMOS, "simbolo": ATOMOS}) | DISPARATES],
    "_verano": [SERIES, REGLAS],
    "a_utc": [SERIES, NUMEROS | DISPARATES, REGLAS, ATOMOS],
    "describir": [RELOJES | DISPARATES],
    "ancla_ny": [DISPARATES, DISPARATES],
    "detectar": [SERIES, NUMEROS | DISPARATES],
    "detectar_referencia": [SERIES, SERIES, st.just("X") | DISPARATES],
    "_binance": [st.just("X") | DISPARATES, st.lists(st.tuples(NUMEROS, NUMEROS), max_size=2) | DISPARATES],
    "importar": [DISPARATES, DISPARATES],
    "_leer": [DISPARATES, DISPARATES],
}


def importar_sin_danos(datos: Path, exportacion: bytes, manual=None) -> None:
    (datos / "a.csv").write_bytes(exportacion)
    with sin_romperse():
        tomavela.importar([datos / "a.csv"], manual)
    for mercado in Path(rutas.MERCADOS).iterdir():
        filas = [linea.split(",") for linea in mercado.read_text().splitlines()]
        tiempos = [int(fila[0]) for fila in filas]
        assert tiempos == sorted(set(tiempos))
        assert all(len(fila) == 6 and min(map(float, fila[1:5])) > 0 for fila in filas)
        assert mercado.stem in json.loads(Path(tomavela.FUENTES).read_text(encoding="utf-8"))


@pytest.mark.parametrize("operacion", ARGUMENTOS)
@given(st.data())
def test_arguments(servicio, esperas, datos, monkeypatch, operacion, azar):
    monkeypatch.chdir(datos)
    args = [azar.draw(argumento) for argumento in ARGUMENTOS[operacion]]
    with sin_romperse():
        getattr(tomavela, operacion)(*args)


@settings(max_examples=400)
@given(estropeados(EXPORTACION) | estropeados(EXPORTACION[:41] + EXPORTACION[41:].decode().encode("utf-16")))
def test_export_files(datos, exportacion):
    importar_sin_danos(datos, exportacion, {"Demo": {"desfase": 2, "regla": "eeuu"}})


@given(st.dictionaries(st.just("Demo") | ATOMOS, RELOJES | DISPARATES, max_size=2) | DISPARATES)
def test_no_forced_clock_breaks_a_later_import(datos, manual):
    importar_sin_danos(datos, EXPORTACION, manual)
    assert len(tomavela.importar([datos / "a.csv"])[2]) == 1


@given(st.fixed_dictionaries({"Demo": RELOJES.filter(lambda r: isinstance(r["regla"], str)) | JSON}), JSON)
def test_registries(datos, servidores, entrada):
    Path(tomavela.SERVIDORES).write_text(json.dumps(servidores))
    tomavela._guardar(tomavela.FUENTES, tomavela._leer(tomavela.FUENTES, {}) | {"forex_GBPUSD": entrada})
    importar_sin_danos(datos, EXPORTACION)


@given(estropeados(zip_de(MES)) | estropeados(MES).map(zip_de))
def test_answers_of_the_archive(servicio, respuesta):
    servicio.por_defecto = respuesta
    de_zipfile = (zipfile.BadZipFile, zlib.error, EOFError, NotImplementedError)
    with sin_romperse(*de_zipfile):
        tomavela._binance("X", [(2025, 1)])
