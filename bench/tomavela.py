"""Importing a long MetaTrader export whose server's clock is known."""

import filecmp
from pathlib import Path

import rutas
import sintetico
import tomavela
from apoyo.metatrader import exportar, importar_con_pandas
from bench import Duelo, caso


@caso("tomavela.importar, 1,000,000 minute candles")
def importar() -> Duelo:
    exportacion = exportar(Path(rutas.USUARIO, "EURUSD.csv"), sintetico.velas(1_000_000, 1, paso="min"), tf="M1")
    con_pandas = Path(rutas.USUARIO, "con_pandas.csv")
    return Duelo(
        llano=lambda: importar_con_pandas(exportacion, con_pandas, 2, "eeuu"),
        nuestro=lambda: tomavela.importar([exportacion], {"Demo": {"desfase": 2, "regla": "eeuu"}}),
        iguales=lambda *_: filecmp.cmp(con_pandas, Path(rutas.MINUTOS, "forex_EURUSD_1m.csv"), shallow=False),
    )
