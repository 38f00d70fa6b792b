"""The corner cases of paging, with a client that answers from a script."""

import time
from datetime import UTC, date, datetime, timedelta
from types import SimpleNamespace
from zoneinfo import ZoneInfo

import pytest

import bolsario

AHORA = datetime(2024, 12, 31, 13, tzinfo=UTC)


class Cliente:
    """Gives its answers in turn, raising those that are errors, and then none."""

    def __init__(self, *respuestas):
        self.respuestas = iter(respuestas)
        self.peticiones = []
        self.avisos = []

    def reqHistoricalData(self, contrato, /, **peticion):
        assert contrato == "contrato"
        self.peticiones.append(peticion)
        respuesta = next(self.respuestas, None)
        if isinstance(respuesta, BaseException):
            raise respuesta
        return respuesta

    def historia(self, tipo="STK", velas="1h", anos=10.0):
        return bolsario._historia(self, "contrato", tipo, velas, anos, self.avisos.append)

    def pedido(self):
        return [(peticion["endDateTime"], peticion["durationStr"]) for peticion in self.peticiones]


def barra(fecha, **otros):
    return SimpleNamespace(**{"date": fecha, "open": 2.0, "high": 4.0, "low": 1.0, "close": 3.0, "volume": 5} | otros)


def hace(**cuanto):
    return barra(AHORA - timedelta(**cuanto))


def inicios(*barras):
    return [b.date.timestamp() for b in barras]


@pytest.fixture(autouse=True)
def reloj(monkeypatch, esperas):
    monkeypatch.setattr(time, "time", AHORA.timestamp)


@pytest.mark.parametrize(
    ("tipo", "velas", "tamano", "duraciones", "precio"),
    [
        ("STK", "1h", "1 hour", ["1 Y", "6 M", "1 M"], "TRADES"),
        ("CASH", "1d", "1 day", ["10 Y", "5 Y", "1 Y"], "MIDPOINT"),
        ("OPT", "1d", "1 day", ["10 Y", "5 Y", "1 Y"], "TRADES"),
    ],
)
def test_when_every_duration_fails_the_list_is_empty(tipo, velas, tamano, duraciones, precio, esperas):
    cliente = Cliente(TimeoutError(), ConnectionError(), ValueError(), [hace(days=1)])
    assert cliente.historia(tipo, velas) == []
    fijos = {"endDateTime": "", "useRTH": False, "formatDate": 2, "timeout": 120}
    assert cliente.peticiones == [
        fijos | {"durationStr": duracion, "barSizeSetting": tamano, "whatToShow": precio} for duracion in duraciones
    ]
    assert cliente.avisos == esperas == []


def test_a_request_gives_the_answer_itself_or_a_list():
    barras = (hace(days=1),)
    cliente = Cliente(barras, (), None)
    respuestas = [bolsario._pedir(cliente, "contrato", "", "1 Y", "1 hour", "TRADES") for _ in range(3)]
    assert respuestas[0] is barras
    assert respuestas[1:] == [[], []]


def test_each_piece_ends_at_the_earliest_candle_and_starts_with_the_longest_duration(esperas):
    nueva, media, vieja = hace(hours=1), hace(days=364), hace(days=400, hours=3, minutes=54, seconds=53)
    cliente = Cliente(TimeoutError(), [nueva, media], [vieja, barra(media.date, close=9.0)], [])
    filas = cliente.historia()
    assert [fila[0] for fila in filas] == inicios(vieja, media, nueva)
    assert filas[1][4] == 9.0
    assert cliente.pedido() == [("", "1 Y"), ("", "6 M"), ("20240102-13:00:00", "1 Y"), ("20231127-09:05:07", "1 Y")]
    assert cliente.avisos == ["2 velas · desde 2024-01-02", "3 velas · desde 2023-11-27"]
    assert esperas == [2, 2]


@pytest.mark.parametrize(
    ("tipo", "trozos", "quedan"),
    [
        pytest.param("STK", [[hace(days=181)], [hace(days=182)]], 2, id="right at the limit"),
        pytest.param("STK", [[hace(days=182, seconds=1), hace(days=5)]], 1, id="past the limit"),
        pytest.param("STK", [[hace(days=1)], [hace(days=1)]], 1, id="nothing new"),
        pytest.param("STK", [[barra(AHORA, open=0.0)]], 0, id="nothing usable"),
        pytest.param("CONTFUT", [[hace(days=1)]], 1, id="continuous future"),
        pytest.param("STK", [[hace(hours=n)] for n in range(80)], 80, id="eighty pieces"),
    ],
)
def test_where_paging_stops(tipo, trozos, quedan, esperas):
    cliente = Cliente(*trozos, [hace(days=100)])
    assert len(cliente.historia(tipo, anos=0.5)) == quedan
    assert len(cliente.peticiones) == len(cliente.avisos) == len(esperas) + 1 == len(trozos)


@pytest.mark.parametrize(
    ("campos", "valores"),
    [
        ({"volume": 250}, [2.0, 4.0, 1.0, 3.0, 250.0]),
        *(({"volume": sin}, [2.0, 4.0, 1.0, 3.0, 0.0]) for sin in (None, 0, -1, -0.0, float("nan"))),
        ({"high": 0.0, "low": -1.0}, [2.0, 0.0, -1.0, 3.0, 5.0]),
        *(({campo: malo}, None) for campo in ("open", "close") for malo in (0.0, -1.0, float("nan"))),
    ],
)
def test_the_row_of_a_bar(campos, valores):
    filas = Cliente([barra(AHORA, **campos)]).historia()
    assert repr(filas) == repr([[1735650000, *valores]] if valores else [])


@pytest.mark.parametrize(
    ("velas", "fecha", "inicio"),
    [
        ("1d", date(2024, 3, 1), "20240301-00:00:00"),
        ("1d", datetime(2024, 3, 1, 2, tzinfo=ZoneInfo("Asia/Tokyo")), "20240301-00:00:00"),
        ("1h", datetime(2024, 7, 1, 14, tzinfo=ZoneInfo("America/New_York")), "20240701-18:00:00"),
    ],
)
def test_times_are_utc(velas, fecha, inicio):
    cliente = Cliente([barra(fecha)])
    [fila] = cliente.historia(velas=velas)
    assert f"{datetime.fromtimestamp(fila[0], UTC):%Y%m%d-%H:%M:%S}" == cliente.pedido()[1][0] == inicio


@pytest.mark.parametrize(("cuantas", "texto"), [(0, "0 velas · desde —"), (1234, "1.234 velas · desde 2024-11-10")])
def test_the_progress_text(cuantas, texto):
    cliente = Cliente([barra(AHORA, close=0.0), *(hace(hours=n) for n in range(cuantas))])
    cliente.historia()
    assert cliente.avisos == [texto]


@pytest.mark.parametrize(
    ("respuesta", "error"),
    [
        (KeyboardInterrupt(), KeyboardInterrupt),
        ([barra(datetime(2024, 7, 1, 14))], TypeError),
        ([barra(date(2024, 7, 1))], TypeError),
        ([barra(AHORA, open=None)], TypeError),
        ([object()], AttributeError),
    ],
)
def test_what_is_not_retried(respuesta, error):
    cliente = Cliente(respuesta)
    with pytest.raises(error):
        cliente.historia()
    assert len(cliente.peticiones) == 1
