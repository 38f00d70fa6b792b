"""A fake IB Gateway on a loopback port. It speaks enough of the socket protocol for the real client.

with Pasarela() as pasarela:
    correr_tarea("bolsario", "descargar", json.dumps({"puerto": pasarela.puerto, "items": [AAPL.item]}))
"""

import calendar
import contextlib
import math
import socketserver
import threading
import time
from dataclasses import dataclass
from typing import NamedTuple

VERSION = 176
HORA, DIA = 3600, 86_400
HOY = int(time.time()) // DIA * DIA
DIAS_POR_UNIDAD = {"M": 30, "Y": 365}


class Negativa(NamedTuple):
    codigo: int
    texto: str


DESCONOCIDO = Negativa(200, "No security definition has been found for the request")
SIN_DATOS = Negativa(162, "Historical Market Data Service error message:HMDS query returned no data")
DEMASIADAS = Negativa(162, "Historical Market Data Service error message:Historical data request pacing violation")
COLGAR = "colgar"


@dataclass(frozen=True)
class Instrumento:
    conId: int
    simbolo: str
    tipo: str = "STK"
    bolsa: str = "NASDAQ"
    moneda: str = "USD"
    descripcion: str = ""
    derivados: tuple[str, ...] = ()
    dias: int = 800  # how far back its history goes

    @property
    def item(self) -> dict:
        """What a download order says of it, less the class."""
        return {clave: getattr(self, clave) for clave in ("conId", "simbolo", "tipo", "bolsa", "moneda")}

    def velas(self, barra: str) -> list[list]:
        """Its whole history up to yesterday: one candle a day for "1 day", two for "1 hour"."""
        horas = (0,) if barra == "1 day" else (14, 15)
        return [self.vela(dia + h * HORA) for dia in range(HOY - self.dias * DIA, HOY, DIA) for h in horas]

    def vela(self, inicio: int) -> list:
        precio = 100 + self.conId % 100 + 10 * math.sin(inicio / 1e6)
        return [inicio, *(round(precio + salto, 2) for salto in (0, 1, -1, 0.5)), float(inicio % 997)]


AAPL = Instrumento(265598, "AAPL", descripcion="APPLE INC", derivados=("OPT", "FUT"))
DAX = Instrumento(825711, "DAX", "IND", "EUREX", "EUR", "Índice DAX 40", derivados=("FUT", "OPT"))
FUTURO_DAX = Instrumento(673277361, "DAX", "CONTFUT", "EUREX", "EUR")
EURUSD = Instrumento(12087792, "EUR", "CASH", "IDEALPRO", descripcion="Euro")


class Peticion(NamedTuple):
    """A request for history."""

    conId: int
    bolsa: str
    fin: str
    barra: str
    duracion: str
    precio: str


class Sesion(socketserver.StreamRequestHandler):
    """A message is its length in 4 bytes and then its fields, each ended by a NUL. The first field is its kind."""

    disable_nagle_algorithm = True

    def handle(self):
        self.rfile.read(len(b"API\0"))
        self.recibir()  # the versions that the client speaks
        self.enviar(VERSION, "20240102 13:00:00 UTC")
        while mensaje := self.recibir():
            self.atender(mensaje.split("\0"))
        self.server.despedidas.release()

    def recibir(self) -> str:
        return self.rfile.read(int.from_bytes(self.rfile.read(4))).decode()

    def enviar(self, *campos):
        datos = "".join(f"{campo}\0" for campo in campos).encode()
        self.wfile.write(len(datos).to_bytes(4) + datos)

    def atender(self, mensaje: list[str]):
        match mensaje:
            case ["71", _, cliente, *_]:
                self.server.clientes.append(int(cliente))
                self.enviar(9, 1, 1)  # the next valid id
                self.enviar(15, 1, "DU1")  # the accounts
            # The client asks for positions, account values and executions by itself: there are none.
            case ["61", *_]:
                self.enviar(62, 1)
            case ["6", *_]:
                self.enviar(54, 1, "DU1")
            case ["76", _, numero, *_]:
                self.enviar(74, 1, numero)
            case ["7", _, numero, *_]:
                self.enviar(55, 1, numero)
            case ["81", numero, texto, _]:
                self.buscar(numero, texto)
            case ["9", _, numero, conId, simbolo, tipo, _, _, _, _, bolsa, _, moneda, *_]:
                self.detallar(numero, int(conId), (simbolo, tipo, moneda), bolsa)
            case ["20", numero, conId, _, _, _, _, _, _, bolsa, _, _, _, _, _, fin, barra, duracion, _, precio, *_]:
                self.historia(numero, Peticion(int(conId), bolsa, fin, barra, duracion, precio))
            case _:
                self.server.inesperados.append(mensaje)

    def negar(self, numero, negativa: Negativa):
        self.enviar(4, 2, numero, *negativa, "")

    def buscar(self, numero, texto: str):
        hallados = [i for i in self.server.instrumentos if i.simbolo.startswith(texto) and i.tipo != "CONTFUT"]
        campos = []
        for i in hallados:
            campos += [i.conId, i.simbolo, i.tipo, i.bolsa, i.moneda, len(i.derivados), *i.derivados, i.descripcion, ""]
        self.enviar(79, numero, len(hallados), *campos)

    def detallar(self, numero, conId: int, senas: tuple, bolsa: str):
        for i in self.server.instrumentos:
            if i.conId == conId or (i.simbolo, i.tipo, i.moneda) == senas:
                contrato = [i.simbolo, i.tipo, "", 0, "", bolsa or i.bolsa, i.moneda, "", "", "", i.conId]
                self.enviar(10, numero, *contrato, *[""] * 17, 0, *[""] * 9)
                self.enviar(52, 1, numero)
                return
        self.negar(numero, DESCONOCIDO)

    def historia(self, numero, peticion: Peticion):
        self.server.peticiones.append(peticion)
        self.negar(-1, Negativa(2106, "HMDS data farm connection is OK:ushmds"))
        percance = self.server.percances.get(len(self.server.peticiones))
        if callable(percance):
            percance = percance()
        if percance == COLGAR:
            raise ConnectionAbortedError
        if percance or not (velas := self.server.trozo(peticion)):
            self.negar(numero, percance or SIN_DATOS)
            return
        campos = []
        for inicio, *valores in velas:
            fecha = time.strftime("%Y%m%d", time.gmtime(inicio)) if peticion.barra == "1 day" else inicio
            campos += [fecha, *valores, 0, 0]
        self.enviar(17, numero, "", "", len(velas), *campos)


class Pasarela(socketserver.ThreadingTCPServer):
    """Serves while its `with` block lasts.

    `percances` says what befalls the nth history request, counting from 1: a `Negativa`, `COLGAR`, or a function
    that runs when the request arrives and gives one of those or None.
    """

    daemon_threads = True

    def __init__(self, instrumentos=(AAPL, DAX, FUTURO_DAX, EURUSD)):
        super().__init__(("127.0.0.1", 0), Sesion)
        self.puerto = self.server_address[1]
        self.instrumentos = list(instrumentos)
        self.percances = {}
        self.peticiones: list[Peticion] = []
        self.clientes: list[int] = []  # the client id of each connection
        self.inesperados: list[list[str]] = []  # messages of any other kind, orders among them
        self.despedidas = threading.Semaphore(0)  # one for each client that has disconnected

    def trozo(self, peticion: Peticion) -> list[list]:
        instrumento = next(i for i in self.instrumentos if i.conId == peticion.conId)
        fin = calendar.timegm(time.strptime(peticion.fin, "%Y%m%d-%H:%M:%S")) if peticion.fin else HOY
        cuantos, unidad = peticion.duracion.split()
        desde = fin - int(cuantos) * DIAS_POR_UNIDAD[unidad] * DIA
        return [vela for vela in instrumento.velas(peticion.barra) if desde <= vela[0] < fin]

    def finish_request(self, *args):
        with contextlib.suppress(OSError):  # either side may hang up
            super().finish_request(*args)

    def __enter__(self):
        threading.Thread(target=self.serve_forever, args=(0.005,), daemon=True).start()
        return self

    def __exit__(self, *_):
        self.shutdown()
        self.server_close()
