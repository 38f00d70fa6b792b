"""The fetch, against real sockets and real TLS."""

import http.client
import ssl
import sys

import certifi
import pytest
import trustme

import descargar
from apoyo.servicio import Servicio


def cortar_el_cuerpo(peticion):
    peticion.responder(b"medio", cabeceras={"Content-Length": 10})


def callar(peticion):
    peticion.server.cerrado.wait()


def callar_a_medio_cuerpo(peticion):
    cortar_el_cuerpo(peticion)
    callar(peticion)


def desviar(peticion):
    peticion.responder(estado=302, cabeceras={"Location": "/otra"})


def farfullar(peticion):
    peticion.wfile.write(b"esto no es HTTP\r\n\r\n")


@pytest.mark.parametrize(
    ("respuestas", "opciones", "resultado", "peticiones", "pausas"),
    [
        ([b"cuerpo"], {}, b"cuerpo", 1, []),
        ([b""], {}, b"", 1, []),
        ([404], {}, b"", 1, []),
        ([500], {}, None, 4, [4, 8, 12, 16]),
        ([429], {"intentos": 1}, None, 1, [4]),
        ([b"cuerpo"], {"intentos": 0}, None, 0, []),
        ([503, None, b"al fin"], {"espera": 0.5}, b"al fin", 3, [0.5, 1]),
        ([403, 404], {}, b"", 2, [4]),
        ([desviar, b"desviada"], {}, b"desviada", 2, []),
    ],
)
def test_attempts_and_their_waits(servicio, esperas, respuestas, opciones, resultado, peticiones, pausas):
    servicio.por_defecto = list(respuestas)
    assert descargar.bajar(servicio.direccion + "/x", **opciones) == resultado
    assert (len(servicio.pedidas), esperas) == (peticiones, pausas)


@pytest.mark.parametrize("silencio", [callar, callar_a_medio_cuerpo])
def test_a_time_out_is_a_failed_attempt(servicio, esperas, silencio):
    servicio.por_defecto = silencio
    assert descargar.bajar(servicio.direccion, 2, 1, 0.1) is None
    assert esperas == [1, 2]


@pytest.mark.parametrize(
    ("respuesta", "error"), [(cortar_el_cuerpo, http.client.IncompleteRead), (farfullar, http.client.BadStatusLine)]
)
def test_a_broken_answer_is_an_error_at_once(servicio, esperas, respuesta, error):
    servicio.por_defecto = respuesta
    with pytest.raises(error):
        descargar.bajar(servicio.direccion)
    assert (len(servicio.pedidas), esperas) == (1, [])


@pytest.mark.parametrize("url", ["file:///etc/hosts", "ftp://127.0.0.1/x", "data:,x", "sin esquema", "http://", ""])
def test_only_web_addresses_are_opened(esperas, url):
    with pytest.raises(ValueError, match="http ni https"):
        descargar.bajar(url)
    assert esperas == []


@pytest.mark.parametrize("tiempo", [-1, float("nan"), 1e308])
def test_an_impossible_time_out_is_refused_before_a_socket_is_opened(servicio, tiempo):
    with pytest.raises(ValueError, match="tiempo de espera"):
        descargar.bajar(servicio.direccion, tiempo=tiempo)


def test_the_request(servicio):
    servicio.por_defecto = lambda peticion: f"{peticion.requestline}\n{peticion.headers}".encode()
    assert set(descargar.bajar(servicio.direccion + "/a?b=^c").decode().strip().splitlines()) == {
        "GET /a?b=^c HTTP/1.1",
        f"Host: {servicio.direccion.removeprefix('http://')}",
        "User-Agent: Mozilla/5.0 (Vardelo)",
        "Accept-Encoding: identity",
        "Connection: close",
    }


@pytest.mark.parametrize(
    ("raices", "nombre", "resultado"),
    [
        ("certifi", "127.0.0.1", b"secreto"),
        ("certifi", "otro.example", None),
        ("el sistema, sin certifi", "127.0.0.1", b"secreto"),
        ("el sistema, con certifi", "127.0.0.1", None),
        ("nadie", "127.0.0.1", None),
    ],
)
def test_certificates_are_verified(tmp_path, monkeypatch, esperas, raices, nombre, resultado):
    autoridad, pem = trustme.CA(), tmp_path / "raiz.pem"
    autoridad.cert_pem.write_to_path(pem)
    if raices == "certifi":
        monkeypatch.setattr(certifi, "where", lambda: str(pem))
    if raices.startswith("el sistema"):
        monkeypatch.setenv("SSL_CERT_FILE", str(pem))
    if raices.endswith("sin certifi"):
        monkeypatch.setitem(sys.modules, "certifi", None)
    if raices != "nadie":
        monkeypatch.setattr(descargar, "_SSL", descargar._contexto_ssl())

    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    autoridad.issue_cert(nombre).configure_cert(tls)
    with Servicio(tls) as servicio:
        servicio.por_defecto = b"secreto"
        assert descargar.bajar(servicio.direccion, intentos=2) == resultado
    assert (servicio.pedidas, esperas) == ((["/"], []) if resultado else ([], [4, 8]))
