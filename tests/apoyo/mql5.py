"""MQL5 run by a C++ compiler. The programs and the shim they stand on are in `tests/forjasesor/mql5`."""

import os
import re
import subprocess
from pathlib import Path

import pandas as pd

from apoyo import RAIZ

FUENTES = RAIZ / "tests" / "forjasesor" / "mql5"

# What MetaEditor warns about as well: hidden names, lost digits, a path that returns nothing.
AVISOS = ["-Werror", "-Wshadow", "-Wfloat-conversion", "-Wreturn-type", "-Wparentheses"]

# One record of every filter type, with values that let some candles through and stop others.
FILTROS = [
    *({"t": t, "n": 12} for t in ("tendencia", "media_sube", "pendiente_f", "roc", "zona_fib")),
    *({"t": t, "n": 14, "lim": 50} for t in ("rsi_zona", "estoc_zona", "cci_zona", "mfi_zona")),
    *({"t": t} for t in ("medias_alineadas", "di_dir", "macd_signo", "supertrend_dir", "nube", "volatilidad")),
    *({"t": t} for t in ("atr_sube", "bb_ancho", "vela_grande", "vela_previa", "racha", "obv_tendencia")),
    *({"t": t} for t in ("sobre_pivote", "sobre_vwap")),
    {"t": "adx", "lim": 22},
    {"t": "cerca_maximo", "n": 20, "pct": 0.5},
    {"t": "volumen_alto", "k": 1.2},
    {"t": "dia", "dias": [0, 3]},
    {"t": "mes", "meses": [1, 12]},
    {"t": "hora", "desde": -2, "hasta": 4},
]


def agrupar(velas: pd.DataFrame, paso) -> pd.DataFrame:
    como = {"open": "first", "high": "max", "low": "min", "close": "last", "volume": "sum"}
    return velas.resample(paso).agg(como).dropna()


def en_horario(velas: pd.DataFrame, clase: str) -> pd.DataFrame:
    """Those candles, from their first day on, moved to the hours of New York in which that market trades."""
    horas = pd.date_range(velas.index[0], periods=7 * len(velas), freq="h")
    ny = horas.tz_convert("America/New_York").tz_localize(None)
    abierto = {
        "cripto": ny.notna(),
        "forex": (ny + pd.Timedelta(hours=7)).day_of_week < 5,  # Sunday 17:00 to Friday 17:00
        "accion": (ny.day_of_week < 5) & (ny.hour >= 9) & (ny.hour < 16),
    }
    return velas.set_axis(horas[abierto[clase]][: len(velas)])


def espejo(velas: pd.DataFrame) -> pd.DataFrame:
    """The prices mirrored about 100: what buying sees in one, selling sees in the other."""
    return velas.assign(open=200 - velas.open, high=200 - velas.low, low=200 - velas.high, close=200 - velas.close)


def a_cpp(mql5: str) -> str:
    """Only array declarations, `input` and `#property` differ."""

    def arreglos(declaracion: re.Match) -> str:
        return f"Arreglo<{declaracion[1]}> {declaracion[2].replace('[]', '')}"

    codigo = re.sub(r"\b(double|int|datetime|MqlRates) +(&?\w+\[\](?:, \w+\[\])*)", arreglos, mql5)
    return re.sub(r"^#property .*", "", re.sub(r"^input ", "const ", codigo, flags=re.M), flags=re.M)


def sin_saneadores() -> dict:
    return {clave: valor for clave, valor in os.environ.items() if clave != "LD_PRELOAD"}


def compilar(programa: str, generado: str, carpeta: Path, *opciones: str) -> Path:
    (carpeta / "generado.hpp").write_text(a_cpp(generado), encoding="utf-8")
    orden = [os.environ.get("CXX", "c++"), "-std=c++20", "-ffp-contract=off", *AVISOS, *opciones, "-I", carpeta]
    orden += [FUENTES / f"{programa}.cpp", "-o", carpeta / programa]
    hecho = subprocess.run(orden, capture_output=True, text=True, env=sin_saneadores())
    assert hecho.returncode == 0, hecho.stderr[:4000]
    return carpeta / programa


def correr(programa: Path, velas: pd.DataFrame, *args) -> subprocess.CompletedProcess:
    """Run it on a table of candles with a time index. It must end well."""
    entrada = velas.set_axis(velas.index.as_unit("s").asi8).to_csv(header=False)
    orden = [programa, *map(str, args)]
    hecho = subprocess.run(orden, input=entrada, capture_output=True, encoding="utf-8", env=sin_saneadores())
    assert hecho.returncode == 0, hecho.stderr
    return hecho
