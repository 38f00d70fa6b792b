"""From export files to market files and registry entries."""

import json
import os
import re
import shutil
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import pytest
from hypothesis import given
from hypothesis import strategies as st

import rutas
import sintetico
import tareas
import tomavela
from apoyo.metatrader import COLUMNAS, escribir_exportacion, exportar, importar_con_pandas
from apoyo.procesos import arrancar_python, esperar_a

NOMBRES = "time,open,high,low,close,volume\n"
UNA_VELA = NOMBRES + "1736942400,1.5,2,1,1.25,7\n"  # 2025-01-15 12:00
EN_UTC = "1736935200,1.5,2,1,1.25,7\n"
RELOJ = {"desfase": 2, "regla": "europa"}
MANUAL = {"Demo": RELOJ, "Real": RELOJ, "": RELOJ}


@pytest.fixture
def exportacion(tmp_path):
    """Writes one more export file, of one candle unless it is given a text."""
    carpeta = tmp_path / "terminal [1]"

    def escribir(cuerpo: str = UNA_VELA, nombre: str = "", **cabecera) -> str:
        nombre = nombre or f"{len(list(carpeta.glob('*')))}.csv"
        return escribir_exportacion(carpeta / nombre, cuerpo, **cabecera)

    return escribir


def escritos(carpeta) -> dict[str, str]:
    archivos = (ruta for ruta in Path(carpeta).rglob("*") if ruta.is_file())
    return {ruta.relative_to(carpeta).as_posix(): ruta.read_text(encoding="utf-8") for ruta in archivos}


def fuentes() -> dict:
    return json.loads(Path(tomavela.FUENTES).read_text(encoding="utf-8"))


def igual_que_pandas(ruta: str, datos: Path) -> bool:
    Path(rutas.MERCADOS, "forex_EURUSD.csv").unlink(missing_ok=True)
    tomavela.importar([ruta], MANUAL)
    importar_con_pandas(ruta, datos / "con_pandas.csv", **RELOJ)
    return Path(rutas.MERCADOS, "forex_EURUSD.csv").read_bytes() == (datos / "con_pandas.csv").read_bytes()


def test_a_first_import(exportacion, datos):
    elegidos = [
        exportacion(simbolo="eurusd.a", ruta="Forex\\Majors"),
        exportacion(simbolo="US 30 (cash)", tf="M5"),
        exportacion(simbolo="aapl", servidor="Bróker"),
        exportacion(simbolo="aapl", servidor="Bróker", tf="D1"),
        exportacion(servidor=None, tf="M1"),
        exportacion(tf="W1"),
    ]
    ok, mensaje, detalle = tomavela.importar(rutas_csv=elegidos, manual={"Demo": RELOJ})

    assert ok is True
    assert mensaje == (
        "3 de 5 archivos importados. servidor: sin averiguar · Bróker: sin averiguar · "
        "Demo: GMT+2 en invierno, con horario de verano europeo (elegido a mano). No se pudo averiguar la hora de "
        ", Bróker: exporta también un par de divisas (por ejemplo EURUSD en H1) o elígela a mano."
    )
    hecho = {"ok": True, "velas": 1, "desde": "2025-01-15", "hasta": "2025-01-15"}
    sin_hora = {"ok": False, "texto": "hora del servidor sin averiguar"}
    assert json.dumps(detalle) == json.dumps(
        [
            {"simbolo": "EURUSD.A", "tf": "1h", "clase": "forex"} | hecho,
            {"simbolo": "US30CASH", "tf": "5m", "clase": "indice"} | hecho,
            {"simbolo": "aapl", "tf": "1h"} | sin_hora,
            {"simbolo": "AAPL", "tf": "1d", "clase": "accion"} | hecho,
            {"simbolo": "EURUSD", "tf": "1m"} | sin_hora,
        ]
    )
    entradas = {
        "forex_EURUSD.A": {"fuente": "mt5", "servidor": "Demo", "simbolo_bróker": "eurusd.a"},
        "indice_US30CASH_5m": {"fuente": "mt5", "servidor": "Demo", "simbolo_bróker": "US 30 (cash)"},
        "accion_Y-AAPL": {"fuente": "mt5", "servidor": "Bróker", "simbolo_bróker": "aapl"},
    }
    assert escritos(datos) == {
        "mercados/forex_EURUSD.A.csv": EN_UTC,
        "minutos/indice_US30CASH_5m.csv": EN_UTC,
        "mercados/accion_Y-AAPL.csv": "1736899200,1.5,2,1,1.25,7\n",
        "servidores_mt5.json": json.dumps({"Demo": RELOJ | {"auto": False}}, indent=1),
        "fuentes_datos.json": json.dumps(entradas, ensure_ascii=False, indent=1),
        "fuentes_datos.json.lock": "",
    }


def test_nothing_to_import(exportacion, datos):
    nada = (False, "No hay archivos del script de Vardelo para importar.", [])
    for elegidos in (None, [], [exportacion(tf="h1"), str(datos), str(datos / "no.csv")]):
        assert tomavela.importar(elegidos, MANUAL) == nada
    assert escritos(datos) == {}

    exportacion(nombre="_ref_a.csv", simbolo="GBPUSD")
    assert tomavela.importar([exportacion(tf="h1")]) == (False, "0 de 0 archivos importados. ", [])
    assert escritos(datos) == {"servidores_mt5.json": "{}", "fuentes_datos.json": "{}", "fuentes_datos.json.lock": ""}


ENTEROS = st.integers(-1, 30).map(str) | st.sampled_from(["007", "+3", " 4", '"5"', "9007199254740991"])
DECIMALES = st.builds("{}.{:05}".format, st.integers(0, 10**9), st.integers(0, 99999))
RAROS = st.sampled_from(["", "nan", "NA", "-1.#IND", "inf", "0.0", "0.00001200", "1e16", "2.", ".5", "1E-3"])
ALREDEDOR_DEL_CAMBIO = st.integers(0, 8).map(lambda n: str(1743296400 + n * 1800))


@st.composite
def tablas(draw) -> str:
    valores = st.sampled_from([ENTEROS, ENTEROS | DECIMALES, ENTEROS | DECIMALES | RAROS])
    columnas = {nombre: draw(valores) for nombre in COLUMNAS}
    columnas |= {"time": ALREDEDOR_DEL_CAMBIO, "nota": st.sampled_from(["", "x", '"a,b"'])}
    nombres = draw(st.permutations(list(columnas)))
    fila = st.tuples(*map(columnas.get, nombres)).map(",".join) | st.just("")
    fin = draw(st.sampled_from(["\n", "\r\n"]))
    return fin.join([",".join(nombres), *draw(st.lists(fila, min_size=4))]) + draw(st.sampled_from(["", fin]))


@given(tablas())
def test_the_file_is_the_one_pandas_writes(exportacion, datos, tabla):
    assert igual_que_pandas(exportacion(tabla, "a.csv"), datos)


def test_a_long_file_whose_last_line_was_cut(exportacion, datos):
    ruta = exportar(datos / "a.csv", sintetico.velas(50_000, 1, desde="2024-10-01", paso="min"), (2, "europa"))
    with open(ruta, "a") as archivo:
        archivo.write("1800000000,1.5,1")
    assert igual_que_pandas(ruta, datos)
    detalle = tomavela.importar([ruta])[2][0]
    assert (detalle["velas"], detalle["desde"], detalle["hasta"]) == (50_000, "2024-10-01", "2024-11-18")


def test_a_header_with_accents_and_quotes_takes_no_candle_with_it(exportacion):
    tomavela.importar([exportacion(descripcion='Dólar,"el verde')], MANUAL)
    assert escritos(rutas.MERCADOS) == {"forex_EURUSD.csv": EN_UTC}


@pytest.mark.parametrize(
    ("cuerpo", "queja"),
    [
        ("", "línea 2: faltan los nombres"),
        (UNA_VELA.replace("low", "bajo"), "línea 2: falta la columna «low»"),
        (UNA_VELA + "\r\n1,1,1,1,1,1,1\n", "línea 5: hay más campos"),
        (UNA_VELA + '1,1,1,1,1,"1\n2,1,1,1,1,1\n', "línea 4: hay unas comillas"),
        (UNA_VELA + "1,1,caro,1,1,1\n" * 2, "línea 4: valor no válido en la columna «high»"),
        (UNA_VELA + ",1,1,1,1,1\n", "línea 4: valor no válido en la columna «time»"),
        (UNA_VELA + "1736942400000,1,1,1,1,1\n", "línea 4: valor no válido en la columna «time»"),
        # Lines of 17 bytes, shifted so that in one case a CR LF lies across the first megabyte.
        *[(" " * n + "\n" + NOMBRES + "1,1,1,1,1,10000\r\n" * 70_000 + "\0", "línea 70004: ") for n in range(17)],
    ],
    ids=lambda texto: texto[-20:].replace("\0", ""),
)
def test_a_broken_file_is_named_with_its_line(exportacion, cuerpo, queja):
    ruta = exportacion(cuerpo, tf="M1")
    with pytest.raises(ValueError, match=re.escape(f"{ruta}, {queja}")):
        tomavela.importar([ruta], MANUAL)
    assert escritos(rutas.MINUTOS) == {}


@pytest.mark.parametrize(
    ("entrada", "es_propio"),
    [
        (None, False),
        ({"fuente": "bolsario", "conId": 1}, False),
        ({"fuente": "mt5", "servidor": "Real"}, False),
        ({"fuente": "mt5", "servidor": ""}, True),
    ],
)
def test_only_a_file_of_the_same_server_is_replaced(exportacion, entrada, es_propio):
    propio, marcado = "accion_ABCDEFGHIJKLMNOPQRST", "accion_ABCDEFGHIJKLMNOP-MT5"
    Path(rutas.MERCADOS, f"{propio}.csv").write_text("antes")
    anteriores = ({propio: entrada} if entrada else {}) | {"otro": {"fuente": "bolsario"}}
    tomavela._guardar(tomavela.FUENTES, anteriores)

    detalle = tomavela.importar([exportacion(simbolo="abcdefghijklmnopqrstuvw", servidor=None)], MANUAL)[2]

    base = propio if es_propio else marcado
    assert detalle[0]["simbolo"] == base.removeprefix("accion_")
    assert escritos(rutas.MERCADOS) == {f"{propio}.csv": "antes"} | {f"{base}.csv": EN_UTC}
    nueva = {"fuente": "mt5", "servidor": "", "simbolo_bróker": "abcdefghijklmnopqrstuvw"}
    assert list(fuentes().items()) == list((anteriores | {base: nueva}).items())


def test_names_within_one_call(exportacion):
    detalle = tomavela.importar([exportacion(servidor=servidor) for servidor in ("Demo", "Real", "Demo")], MANUAL)[2]
    assert [archivo["simbolo"] for archivo in detalle] == ["EURUSD", "EURUSD-MT5", "EURUSD"]


def test_an_export_without_valid_candles_never_replaces_candles(exportacion):
    vacia = exportacion(NOMBRES + "1736942400,0,2,1,1.25,7\n", simbolo="eurusd")
    for _ in range(2):
        ok, _, [detalle] = tomavela.importar([vacia], MANUAL)
        assert (ok, detalle["velas"], detalle["desde"], detalle["hasta"]) == (True, 0, "—", "—")
        assert escritos(rutas.MERCADOS) == {"forex_EURUSD.csv": ""}

    tomavela.importar([exportacion()])
    ok, mensaje, [detalle] = tomavela.importar([vacia])
    assert (ok, mensaje[:6], mensaje[-16:]) == (False, "0 de 1", "(elegido a mano)")
    assert detalle == {"simbolo": "eurusd", "tf": "1h", "ok": False, "texto": "el archivo no trae velas válidas"}
    assert escritos(rutas.MERCADOS) == {"forex_EURUSD.csv": EN_UTC}
    assert fuentes()["forex_EURUSD"]["simbolo_bróker"] == "EURUSD"


@pytest.mark.parametrize(("cabecera", "error"), [({"simbolo": None}, KeyError), ({"tf": "M1"}, FileNotFoundError)])
def test_files_put_in_place_before_an_error_get_their_entries(exportacion, cabecera, error):
    shutil.rmtree(rutas.MINUTOS)
    with pytest.raises(error):
        tomavela.importar([exportacion(), exportacion(**cabecera)], MANUAL)
    assert list(fuentes()) == ["forex_EURUSD"]
    assert tomavela.importar([exportacion()])[2][0]["simbolo"] == "EURUSD"


@pytest.mark.parametrize(
    "reloj",
    [
        None,
        {"regla": "eeuu"},
        {"desfase": 2},
        RELOJ | {"regla": "asia"},
        *[RELOJ | {"desfase": desfase} for desfase in (2.5, "2", True, 10**9)],
    ],
)
def test_a_bad_forced_clock_is_refused_before_anything_is_written(exportacion, datos, reloj):
    with pytest.raises(ValueError, match="«Otro»"):
        tomavela.importar([exportacion()], MANUAL | {"Otro": reloj})
    assert escritos(datos) == {}


@pytest.mark.parametrize("nombre", ["fuentes_datos.json", "servidores_mt5.json"])
@pytest.mark.parametrize("contenido", ['{"a": {', "[]", ""])
def test_an_unreadable_registry_is_never_replaced(exportacion, datos, nombre, contenido):
    (datos / nombre).write_text(contenido)
    ok, mensaje, detalle = tomavela.importar([exportacion()], MANUAL)
    assert (ok, detalle) == (False, [])
    assert str(datos / nombre) in mensaje
    assert escritos(datos) == {nombre: contenido}


def test_another_writer_is_waited_for_and_keeps_its_file_and_its_entry(exportacion):
    ajeno = Path(rutas.MERCADOS, "forex_EURUSD.csv")
    with ThreadPoolExecutor() as hilos:
        with tareas.candado(tomavela.FUENTES):
            importacion = hilos.submit(tomavela.importar, [exportacion()], MANUAL)
            esperar_a(Path(tomavela.SERVIDORES).exists)  # the last step before the market files
            ajeno.write_text("del bróker")
            tomavela._guardar(tomavela.FUENTES, {"forex_EURUSD": {"fuente": "bolsario"}})
        importacion.result()
    assert ajeno.read_text() == "del bróker"
    assert list(fuentes()) == ["forex_EURUSD", "forex_EURUSD-MT5"]


def test_a_killed_import_has_recorded_the_files_it_wrote(exportacion):
    os.mkfifo(Path(rutas.MERCADOS, "forex_GBPUSD.csv.tmp"))  # opening it blocks for good
    codigo = f"import sys, tomavela; tomavela.importar(sys.argv[1:], {MANUAL})"
    with arrancar_python(codigo, exportacion(), exportacion(simbolo="GBPUSD")) as proceso:
        try:
            esperar_a(lambda: tomavela._leer(tomavela.FUENTES, {}), 20)
        finally:
            proceso.kill()
    assert list(fuentes()) == ["forex_EURUSD"]


def test_imports_from_several_threads_take_turns(exportacion):
    cuerpo = NOMBRES + "".join(f"{t},1,1,1,1,1\n" for t in range(20_000))
    archivos = {servidor: exportacion(cuerpo, servidor=servidor) for servidor in "ABCDEF"}
    with ThreadPoolExecutor(6) as hilos:
        resultados = list(hilos.map(lambda s: tomavela.importar([archivos[s]], {s: RELOJ}), archivos))
    assert sorted(detalle[0]["simbolo"] for _, _, detalle in resultados) == ["EURUSD"] + ["EURUSD-MT5"] * 5
    assert set(tomavela._leer(tomavela.SERVIDORES, {})) == set(archivos)


def test_json_files(datos):
    ruta, defecto = datos / "a.json", object()
    assert tomavela._leer(str(ruta), defecto) is defecto
    for contenido in (b"", b"{", b"\xef\xbb\xbf{}", b'"\xff"'):
        ruta.write_bytes(contenido)
        assert tomavela._leer(p=str(ruta), defecto=defecto) is defecto
    tomavela._guardar(p=str(ruta), d=["ñ"])
    with pytest.raises(TypeError):
        tomavela._guardar(str(ruta), [defecto])
    assert tomavela._leer(str(ruta), defecto) == ["ñ"]
