import json
import os
import sys

import pytest

import sonda


@pytest.mark.parametrize("nombre", ["no está/año.csv", ".", "con\0nulo"])
def test_failures_are_the_errors_that_open_gives(datos, nombre):
    ruta = os.path.join(datos, nombre)
    with pytest.raises((OSError, ValueError)) as esperado, open(ruta, "rb"):
        pass
    with pytest.raises(esperado.type) as nuestro:
        sonda.leer_archivo(ruta)
    assert (repr(nuestro.value), str(nuestro.value)) == (repr(esperado.value), str(esperado.value))


@pytest.mark.skipif(sys.platform != "linux", reason="needs /dev/full and names that are not UTF-8")
def test_a_full_disk_does_not_replace_a_good_file(datos):
    ruta = datos / "bueno \udcff.csv"
    contenido = os.urandom(200_000)
    sonda.reemplazar_archivo(ruta, contenido)
    os.symlink("/dev/full", f"{ruta}.tmp")
    with pytest.raises(OSError, match="No space left"):
        sonda.reemplazar_archivo(ruta, b"so short that only closing can tell")
    assert sonda.leer_archivo(ruta) == ruta.read_bytes() == contenido


def test_json_keeps_accents_and_survives_what_utf8_cannot_hold():
    assert sonda.json_sangrado({"bróker": [1]}).decode().splitlines() == ["{", ' "bróker": [', "  1", " ]", "}"]
    assert json.loads(sonda.json_sangrado({"a": "\ud800"})) == {"a": "\ud800"}
