"""Answers as the public services give them, and the paths at which they give them."""

import io
import json
import lzma
import struct
import zipfile


def camino_de_binance(par: str, velas: str, ano: int, mes: int) -> str:
    return f"/data/spot/monthly/klines/{par}/{velas}/{par}-{velas}-{ano}-{mes:02}.zip"


def zip_de(*miembros: str | bytes) -> bytes:
    """An archive of those members, whose names sort against their order."""
    memoria = io.BytesIO()
    with zipfile.ZipFile(memoria, "w", zipfile.ZIP_DEFLATED) as archivo:
        for n, contenido in enumerate(miembros):
            archivo.writestr(zipfile.ZipInfo(f"{9 - n}.csv"), contenido, zipfile.ZIP_DEFLATED)
    return memoria.getvalue()


def camino_de_dukascopy(sim: str, ano: int, mes: int, dia: int | None = None) -> str:
    """A month of hourly candles, or a day of minute candles."""
    archivo = "BID_candles_hour_1.bi5" if dia is None else f"{dia:02}/BID_candles_min_1.bi5"
    return f"/datafeed/{sim}/{ano}/{mes - 1:02}/{archivo}"


def trozo_de_dukascopy(registros, sobra: bytes = b"", formato: int = lzma.FORMAT_ALONE) -> bytes:
    """Records are (seconds into the piece, open, close, low, high, volume)."""
    return lzma.compress(b"".join(struct.pack(">5if", *r) for r in registros) + sobra, formato, preset=0)


def camino_de_yahoo(sim: str) -> str:
    return f"/v8/finance/chart/{sim}"


def grafico_de_yahoo(timestamp: list, adjclose: list | None = None, **columnas: list) -> bytes:
    """The columns are `open`, `high`, `low`, `close` and `volume`."""
    indicadores = {"quote": [columnas]} | ({} if adjclose is None else {"adjclose": [{"adjclose": adjclose}]})
    return json.dumps({"chart": {"result": [{"timestamp": timestamp, "indicators": indicadores}]}}).encode()
