"""Export files as the MetaTrader 5 script writes them, and their import in plain pandas."""

from pathlib import Path

import numpy as np
import pandas as pd

ZONAS = {"europa": "Europe/London", "eeuu": "America/New_York"}
COLUMNAS = ["open", "high", "low", "close", "volume"]


def verano(segundos, regla: str) -> np.ndarray:
    """1 at the instants of summer time. Good from 1972 on, since when both zones keep their winter offset."""
    if regla == "ninguno":
        return np.zeros(len(segundos), np.int64)
    utc = pd.to_datetime(np.asarray(segundos), unit="s", utc=True)
    adelanto = utc.tz_convert(ZONAS[regla]).tz_localize(None) - utc.tz_localize(None)
    return (adelanto != pd.Timedelta(hours=0 if regla == "europa" else -5)).astype(np.int64)


def hora_del_servidor(instantes: pd.DatetimeIndex, desfase: int, regla: str) -> np.ndarray:
    """What a server with that clock shows at those instants, in seconds."""
    utc = instantes.as_unit("s").asi8
    return utc + (desfase + verano(utc, regla)) * 3600


def semanas(cuantas: int, desde: str = "2024-01-07", hora: int = 17) -> pd.DatetimeIndex:
    """The hours of a market that opens on Sunday at that New York hour and trades for five days."""
    domingos = pd.date_range(f"{desde} {hora}:00", periods=cuantas, freq="7D").tz_localize(ZONAS["eeuu"])
    return domingos.tz_convert("UTC").repeat(120) + pd.to_timedelta(np.tile(np.arange(120), cuantas), unit="h")


def escribir_exportacion(ruta: Path, cuerpo: str, /, **cabecera: str | None) -> str:
    """An export of that text, by default an hourly one of EURUSD. A key set to None is left out of its header."""
    pares = {"tf": "H1", "simbolo": "EURUSD", "servidor": "Demo"} | cabecera
    linea = " ".join(f"{clave}={valor}" for clave, valor in pares.items() if valor is not None)
    ruta.parent.mkdir(parents=True, exist_ok=True)
    ruta.write_bytes(f"#VD1 {linea}\r\n{cuerpo}".encode("latin-1"))
    return str(ruta)


def exportar(ruta: Path, velas: pd.DataFrame, reloj: tuple[int, str] = (2, "eeuu"), /, **cabecera: str | None) -> str:
    """Candles indexed by UTC time, as a server with that clock exports them."""
    tabla = velas.set_axis(hora_del_servidor(velas.index, *reloj))
    cuerpo = tabla.to_csv(index_label="time", float_format="%.5f", lineterminator="\r\n")
    return escribir_exportacion(ruta, cuerpo, **cabecera)


def importar_con_pandas(exportacion: str, destino: Path, desfase: int, regla: str) -> None:
    """The market file of an export of hourly or minute candles."""
    datos = pd.read_csv(exportacion, skiprows=1)
    en_invierno = datos["time"].to_numpy(np.int64) - desfase * 3600
    tabla = datos[COLUMNAS].set_axis(en_invierno - verano(en_invierno, regla) * 3600)
    tabla = tabla[(tabla[COLUMNAS[:4]] > 0).all(axis=1)]
    tabla[~tabla.index.duplicated()].sort_index().to_csv(destino, header=False)
