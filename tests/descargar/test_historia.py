"""Reading and writing market files, and whose they are."""

import json
import threading

import pytest
from hypothesis import example, given
from hypothesis import strategies as st

import descargar
import tareas
from apoyo import descarga_llana
from apoyo.respuestas import grafico_de_yahoo, trozo_de_dukascopy, zip_de

VALORES = st.integers() | st.floats() | st.none() | st.text(' ,"\r\n1.ñ', max_size=4)


@given(st.dictionaries(st.integers(-(2**53), 2**53), st.lists(VALORES, max_size=5), max_size=8))
@example(resto_de_filas={1: ["a\rb", "c"], 2: ["a\r\nb", "c"]})  # read as ["1", "a\nb", "c"], as text is
def test_files_are_those_of_the_csv_module(mercados, resto_de_filas):
    filas = {t: [t, *resto] for t, resto in resto_de_filas.items()}
    nuestra, llana = mercados / "a.csv", mercados / "b.csv"
    descargar.guardar(str(nuestra), filas)
    descarga_llana.guardar(llana, filas)
    assert nuestra.read_bytes() == llana.read_bytes()
    assert descargar._leer(str(nuestra)) == descarga_llana.leer(llana)
    assert sorted(mercados.iterdir()) == [nuestra, llana]


def test_stored_rows_pass_through_a_job_as_they_are(servicio, mercados):
    ruta = mercados / "etf_SPY.csv"
    assert descargar._leer(ruta) == {}
    ruta.write_bytes(b'30,vieja\n10.0,1.500,2E3\r 2e1 ,pisada\r\n20.9,gana\n-0.5,"a,b"\n5,"sin cerrar')
    assert list(descargar._leer(ruta)) == [30, 10, 20, 0, 5]

    servicio.por_defecto = grafico_de_yahoo([30], open=[1], high=[2], low=[3], close=[4])
    assert descargar.yahoo("SPY", "etf", "1h", print) is True
    assert ruta.read_bytes() == b'-0.5,"a,b"\r\n5,sin cerrar\r\n10.0,1.500,2E3\r\n20.9,gana\r\n30,1,2,3,4,0\r\n'


@pytest.mark.parametrize(
    ("fila", "error"), [("time,open", ValueError), ("", IndexError), ("nan,1", ValueError), ("inf,1", OverflowError)]
)
def test_a_file_with_a_broken_row_is_neither_loaded_nor_replaced(servicio, mercados, fila, error):
    ruta = mercados / "forex_EURUSD.csv"
    ruta.write_text(contenido := f"1,2\n{fila}\n3,4\n")
    for leer in (lambda: descargar._leer(ruta), lambda: descargar.duka_horas("EURUSD", "forex", print)):
        with pytest.raises(error, match=r"fila 2 de forex_EURUSD\.csv"):
            leer()
    assert (ruta.read_text(), servicio.pedidas) == (contenido, [])


def test_months():
    assert list(descargar.meses((2016, 11), (2017, 2))) == [(2016, 11), (2016, 12), (2017, 1), (2017, 2)]
    assert list(descargar.meses((2016, 1), (2016, 1))) == [(2016, 1)]
    assert list(descargar.meses((2017, 1), (2016, 12))) == []
    perezosa = descargar.meses(None, None)
    with pytest.raises(TypeError):
        next(perezosa)


@pytest.mark.parametrize(
    ("lista", "claves"), [('["2016-03", "2016-04"]', {"2016-03", "2016-04"}), ('["2016', set()), ("[[1]]", set())]
)
def test_the_list_of_empty_pieces(mercados, lista, claves):
    assert descargar._vacios(mercados / "a.csv") == set()
    (mercados / "a.csv.vacios").write_text(lista)
    assert descargar._vacios(mercados / "a.csv") == claves


@pytest.mark.parametrize("sim", ["../../fuera", "a\\b", "a\0"])
def test_a_job_stays_in_its_folder(servicio, sim):
    with pytest.raises(ValueError, match="no vale"):
        descargar.duka_horas(sim, "forex", print)
    assert servicio.pedidas == []


TRABAJOS = {
    "mercados/forex_X.csv": lambda: descargar.duka_horas("X", "forex", print),
    "minutos/forex_X_1m.csv": lambda: descargar.duka_minutos("X", "forex", 0.02, print),
    "minutos/cripto_X_5m.csv": lambda: descargar.binance("X", "5m", 0.02, print),
    "mercados/accion_Y-BRK.B.csv": lambda: descargar.yahoo("BRK.B", "accion", "1d", print),
}


@pytest.mark.parametrize("archivo", TRABAJOS)
def test_a_file_of_another_origin_is_left_alone_while_it_exists(servicio, datos, archivo):
    ruta, registro = datos / archivo, datos / "fuentes_datos.json"
    ruta.write_bytes(b"1,1.08543\n")
    registro.write_text(json.dumps({ruta.stem: {"fuente": "mt5"}, "otro": {"fuente": "bolsario"}}))
    assert f"«{ruta.name}»" in TRABAJOS[archivo]()
    assert (ruta.read_bytes(), list(ruta.parent.iterdir()), servicio.pedidas) == (b"1,1.08543\n", [ruta], [])

    ruta.unlink()
    assert not isinstance(TRABAJOS[archivo](), str)
    assert servicio.pedidas
    assert json.loads(registro.read_text()) == {"otro": {"fuente": "bolsario"}}


@pytest.mark.parametrize(
    ("archivo", "cuerpo"),
    [
        ("mercados/forex_X.csv", trozo_de_dukascopy([(0, 1, 1, 1, 1, 1)])),
        ("minutos/cripto_X_5m.csv", zip_de("1000,1,1,1,1,1")),
        ("mercados/accion_Y-BRK.B.csv", grafico_de_yahoo([1], open=[1], high=[1], low=[1], close=[1])),
    ],
    ids=["duka", "binance", "yahoo"],
)
def test_a_file_of_another_origin_that_turns_up_during_the_job_is_left_alone(datos, monkeypatch, archivo, cuerpo):
    ruta = datos / archivo

    def mientras_se_importa(url, **_):
        with tareas.candado(datos / "fuentes_datos.json"):
            if not ruta.exists():
                ruta.write_bytes(b"1,1.08543\n")
                (datos / "fuentes_datos.json").write_text(json.dumps({ruta.stem: {"fuente": "mt5"}}))
        return cuerpo

    monkeypatch.setattr(descargar, "bajar", mientras_se_importa)
    assert f"«{ruta.name}»" in TRABAJOS[archivo]()
    assert ruta.read_bytes() == b"1,1.08543\n"


def test_an_entry_is_not_stale_while_its_owner_holds_the_lock(servicio, datos):
    archivo = "mercados/forex_X.csv"
    registro = datos / "fuentes_datos.json"
    registro.write_text('{"forex_X": {}}')
    trabajo = threading.Thread(target=TRABAJOS[archivo])
    with tareas.candado(registro):
        trabajo.start()
        trabajo.join(0.2)
        (datos / archivo).touch()
    trabajo.join()
    assert (json.loads(registro.read_text()), servicio.pedidas) == ({"forex_X": {}}, [])


@pytest.mark.parametrize("contenido", [b'{"forex_X": {', b'["forex_X"]', b"\xff"])
def test_an_unreadable_registry_stops_nothing_and_stays(servicio, datos, contenido):
    (datos / "fuentes_datos.json").write_bytes(contenido)
    assert TRABAJOS["mercados/forex_X.csv"]() is True
    assert (datos / "fuentes_datos.json").read_bytes() == contenido
