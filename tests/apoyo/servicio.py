"""A web service on a loopback port, standing in for Dukascopy, Binance and Yahoo."""

import contextlib
import socketserver
import ssl
import threading
from http.server import BaseHTTPRequestHandler

VARIABLES = tuple(f"VARDELO_HOST_{nombre}" for nombre in ("DUKA", "BINANCE_ARCHIVO", "BINANCE_API", "YAHOO"))


class Peticion(BaseHTTPRequestHandler):
    def do_GET(self):
        respuesta = self.server.anotar(self)
        if callable(respuesta):
            respuesta = respuesta(self)
        if isinstance(respuesta, int):
            self.responder(estado=respuesta)
        elif respuesta is not None:
            self.responder(respuesta)

    def responder(self, cuerpo: bytes = b"", estado: int = 200, cabeceras: dict | None = None):
        self.send_response(estado)
        for nombre, valor in ({"Content-Length": len(cuerpo)} | (cabeceras or {})).items():
            self.send_header(nombre, str(valor))
        self.end_headers()
        self.wfile.write(cuerpo)

    def log_message(self, *_):
        pass


class Servicio(socketserver.ThreadingTCPServer):
    """Serves while its `with` block lasts, each request on a thread of its own.

    `respuestas` maps a path, without its query, to an answer; any other path gets `por_defecto`. An answer is
    bytes (a body), an integer (a status), None (hang up), a function of the `Peticion` that gives one of those,
    or a list of answers to give in turn, the last one for good.
    """

    request_queue_size = 64

    def __init__(self, tls: ssl.SSLContext | None = None):
        super().__init__(("127.0.0.1", 0), Peticion)
        if tls:
            self.socket = tls.wrap_socket(self.socket, server_side=True, do_handshake_on_connect=False)
        self.direccion = f"{'https' if tls else 'http'}://127.0.0.1:{self.server_address[1]}"
        self.respuestas = {}
        self.por_defecto = 404
        self.pedidas: list[str] = []  # paths with their queries, in order of arrival
        self.cerrado = threading.Event()  # an answer that stalls waits for this
        self._cerrojo = threading.Lock()

    def anotar(self, peticion: Peticion):
        with self._cerrojo:
            self.pedidas.append(peticion.path)
            respuesta = self.respuestas.get(peticion.path.partition("?")[0], self.por_defecto)
            if isinstance(respuesta, list):
                return respuesta.pop(0) if len(respuesta) > 1 else respuesta[0]
            return respuesta

    def finish_request(self, *args):
        with contextlib.suppress(OSError):  # clients time out, distrust the certificate, or are killed
            super().finish_request(*args)

    def __enter__(self):
        threading.Thread(target=self.serve_forever, args=(0.005,), daemon=True).start()
        return self

    def __exit__(self, *_):
        self.cerrado.set()
        self.shutdown()
        self.server_close()
