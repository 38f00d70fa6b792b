"""The files: their placeholders, names and bytes, and what must leave none behind."""

import copy
import math
import shutil
import time
from pathlib import Path

import pytest

import forjasesor
import generador
import rutas
from apoyo import ANFITRION
from apoyo.mql5 import FILTROS
from apoyo.procesos import en_otro_proceso

VALORES = {
    "NOMBRE": "Vardelo · E42 · SPY 1d · compras",
    "NOMBRE_CORTO": "E42",
    "VERSION": rutas.VERSION,
    "REGLAS": "//| \n//| Entrada: entra\n//|   y si uno\n//|   y si 2\n//| Salida: sale\n"
    "//| Mercado del backtest: SPY · velas de 1d",
    "MODO": "2",
    "RIESGO": "1.0",
    "APAL": "5.0",
    "RTH": "false",
    "MAGIC": "7700042",
    "LADO": "1",
    "STOP": "2.0",
    "TP": "0.0",
    "SALIDA": "0",
    "BE": "0.0",
    "BARRAS": "2",
    "SESION": "false",
    "ENTRADA": "0",
    "ENTRADA_K": "0.0",
    "ENTRADA_VENCE": "1",
    "TFBASE": "PERIOD_H1",
    "MINTF": "1440",
    "AGRUPAR": "86400",
    "BIBLIOTECA": "// biblioteca\n",
    "SENAL": forjasesor.senal("hueco", []),
    "FILTROS": "",
    "HISTORIA": "1500",
    "FRACCION": "1.0",
}


def estrategia(gen=None, **otros) -> dict:
    genoma = {"fam": "hueco", "p": [], "stop": 2, "salida": "fija", "barras": 2.5} | (gen or {})
    return {"id": "E42", "clase": "etf", "mercado": "Y-SPY", "tf": "1d", "lado": 1, "gen": genoma} | otros


def valores(archivo: dict) -> dict:
    return dict(zip(VALORES, archivo["codigo"].split("¦"), strict=True))


def escritos() -> list[str] | None:
    carpeta = Path(forjasesor.EXPORTADAS)
    return sorted(ruta.name for ruta in carpeta.iterdir()) if carpeta.parent.exists() else None


@pytest.fixture
def recursos(tmp_path, monkeypatch) -> Path:
    """A template that is only its placeholders, and an engine with fixed answers."""
    (tmp_path / "plantilla.mq5").write_text("¦".join(f"{{{{{clave}}}}}" for clave in VALORES), encoding="utf-8")
    (tmp_path / "biblioteca.mqh").write_text("// biblioteca")
    monkeypatch.setattr(forjasesor, "AQUI", str(tmp_path))
    monkeypatch.setattr(generador, "reglas", lambda *_: {"entrada": "entra", "filtros": ["uno", 2], "salida": "sale"})
    monkeypatch.setattr(generador, "apalancamiento", lambda clase, mercado: len(mercado))
    monkeypatch.setattr(generador, "historia_necesaria", lambda gen, tf, clase: gen.get("historia", 1364))
    return tmp_path


@pytest.mark.parametrize(
    ("x", "cambios"),
    [
        (estrategia({"entrada": None, "tp": None, "be": None}, tamano="capital"), {}),
        (estrategia(tamano="riesgo", riesgo_pct=0.5), {"MODO": "0", "RIESGO": "0.5"}),
        (estrategia(lado=0), {"LADO": "-1", "NOMBRE": "Vardelo · E42 · SPY 1d · ventas"}),
        (estrategia({"salida": "arrastre", "tp": 3, "be": 1.5}), {"SALIDA": "1", "TP": "3.0", "BE": "1.5"}),
        (estrategia({"salida": "contraria", "sesion": 1}), {"SALIDA": "2", "SESION": "true"}),
        (estrategia({"entrada": {"tipo": "stop", "k": 0.25}}), {"ENTRADA": "1", "ENTRADA_K": "0.25"}),
        (estrategia({"entrada": {"tipo": "limite", "vence": 3.5}}), {"ENTRADA": "2", "ENTRADA_VENCE": "4"}),
        (estrategia({"entrada": {"tipo": ["stop"]}, "historia": 1365}), {"HISTORIA": "1501"}),
    ],
)
def test_the_value_of_each_placeholder(recursos, x, cambios):
    assert valores(forjasesor.exportar(x)) == VALORES | cambios


@pytest.mark.parametrize(
    ("otros", "clave", "valor"),
    [
        ({"id": "sin cifras"}, "MAGIC", "7700001"),
        ({"id": "E0"}, "MAGIC", "7700000"),
        ({"id": "0a0-4٢"}, "MAGIC", "7700042"),
        ({"id": "9" * 30}, "MAGIC", str(10**30 - 1 + 7_700_000)),
        ({"tf": "1h"}, "RTH", "true"),
        ({"tf": "1m", "clase": "accion"}, "RTH", "true"),
        ({"tf": "5m", "clase": "forex"}, "RTH", "false"),
        ({"mercado": "EUR/USD"}, "NOMBRE", "Vardelo · E42 · EUR/USD 1d · compras"),
    ],
)
def test_values_derived_from_the_record(recursos, otros, clave, valor):
    assert valores(forjasesor.exportar(estrategia(**otros)))[clave] == valor


def test_higher_timeframe_functions_follow_the_library(recursos):
    filtros = [{"t": "adx", "tf": "4h"}, {"t": "roc", "lim": math.inf}, {"t": "racha", "tf": "1d"}]
    lineas, funciones = zip(*(forjasesor.filtro_completo(z, j) for j, z in enumerate(filtros)), strict=True)
    puestos = valores(forjasesor.exportar(estrategia({"filtros": filtros})))
    assert puestos["FILTROS"] == "\n".join(lineas)
    assert puestos["BIBLIOTECA"] == f"// biblioteca\n{funciones[0]}\n\n{funciones[2]}"


def test_the_file_and_its_record(recursos):
    forjasesor.exportar(estrategia())
    (recursos / "plantilla.mq5").write_bytes("\ufeffañó {{FECHA}}\r\n{{OTRO}} {{{LADO}}}\r{{BIBLIOTECA}}".encode())
    (recursos / "biblioteca.mqh").write_bytes(b"{{FRACCION}} {{NOMBRE}} {{BIBLIOTECA}}\r\n")
    respuesta = forjasesor.exportar(x=estrategia())

    ruta = Path(rutas.USUARIO, "exportadas", "mt5", "Vardelo_E42.mq5")
    codigo = time.strftime("añó %d/%m/%Y\n{{OTRO}} {1}\n1.0 {{NOMBRE}} {{BIBLIOTECA}}\n\n")
    archivo = {
        "ok": True,
        "ruta": str(ruta),
        "nombre": ruta.name,
        "codigo": codigo,
        "texto": "Expert Advisor creado: Vardelo_E42.mq5. Cópialo en MQL5/Experts de MetaTrader 5, compílalo (F7) y "
        "pruébalo en el probador de estrategias.",
    }
    assert list(respuesta.items()) == [*archivo.items(), ("archivos", [archivo])]
    assert ruta.read_bytes() == b"\xef\xbb\xbf" + codigo.replace("\n", "\r\n").encode()


def test_one_file_for_each_market(recursos):
    x = estrategia(cartera=["Y-SPY", "Y-QQQQ", "GLD"], mercado=None)
    intacta = copy.deepcopy(x)
    respuesta = forjasesor.exportar(x)

    assert x == intacta
    assert escritos() == ["Vardelo_E42_GLD.mq5", "Vardelo_E42_QQQQ.mq5", "Vardelo_E42_SPY.mq5"]
    assert respuesta["nombre"] == "Vardelo_E42_SPY.mq5"
    assert respuesta["texto"] == (
        "Cartera exportada: 3 Expert Advisors (Vardelo_E42_SPY.mq5, Vardelo_E42_QQQQ.mq5, Vardelo_E42_GLD.mq5). "
        "Pon cada uno en el gráfico de su mercado: cada uno usa 1/3 del capital, como en el backtest."
    )
    puestos = [valores(archivo) for archivo in respuesta["archivos"]]
    assert [(v["MAGIC"], v["APAL"]) for v in puestos] == [("7700042", "5.0"), ("8700042", "6.0"), ("9700042", "3.0")]
    assert {v["FRACCION"] for v in puestos} == {"0.3333333333333333"}
    assert puestos[1]["REGLAS"].endswith(
        "\n//| Cartera: la misma regla en SPY, QQQQ, GLD a la vez; este Expert Advisor es el de QQQQ "
        "y usa 1/3 del capital."
    )
    assert valores(forjasesor.exportar(estrategia(cartera=["Y-SPY"], mercado="OTRO"))) == VALORES
    assert forjasesor._exportar_uno(estrategia(), 1 / 3, "_SPY", x["cartera"]) == respuesta["archivos"][0]


def test_a_failure_keeps_the_markets_before_it(recursos, monkeypatch):
    monkeypatch.setattr(generador, "apalancamiento", lambda clase, mercado: {"A": 1, "C": 1}[mercado])
    with pytest.raises(KeyError):
        forjasesor.exportar(estrategia(cartera=["A", "B", "C"]))
    assert escritos() == ["Vardelo_E42_A.mq5"]


def test_text_from_the_record_never_becomes_code(recursos, monkeypatch):
    regla = "a\r\nb\rc\u2028{{SENAL}}"
    monkeypatch.setattr(generador, "reglas", lambda *_: {"entrada": regla, "filtros": [regla], "salida": regla})
    respuesta = forjasesor.exportar(estrategia(id="E\n{{LADO}}", mercado="M\n{{TP}}"))
    puestos = valores(respuesta)
    assert respuesta["nombre"] == "Vardelo_E {{LADO}}.mq5"
    assert puestos["NOMBRE_CORTO"] == "E {{LADO}}"
    assert puestos["NOMBRE"] == "Vardelo · E {{LADO}} · M {{TP}} 1d · compras"
    assert puestos["REGLAS"].splitlines()[1:] == [
        *(f"//| {parte} a b c {{{{SENAL}}}}" for parte in ("Entrada:", "  y si", "Salida:")),
        "//| Mercado del backtest: M {{TP}} · velas de 1d",
    ]


@pytest.mark.parametrize(
    ("x", "error"),
    [
        *((estrategia(id=f"E{signo}1"), ValueError) for signo in '"/\\:\0\ud800'),
        *((estrategia(cartera=["A", f"B{signo}"]), ValueError) for signo in '"/\\:\0'),
        *((estrategia(mercado=f"A{signo}"), ValueError) for signo in '"\0'),
        (estrategia({"stop": math.inf}), ValueError),
        (estrategia({"entrada": {"k": math.nan}}), ValueError),
        (estrategia({"filtros": [{"t": "adx", "lim": math.nan}]}), ValueError),
        (estrategia({"filtros": [{"t": "cerca_maximo", "pct": -math.inf, "tf": "1d"}]}), ValueError),
        (estrategia({"historia": math.nan}), ValueError),
        (estrategia(riesgo_pct=None), TypeError),
        (estrategia(id=42), TypeError),
        (estrategia(tf="2h"), KeyError),
        (estrategia({"salida": "otra"}), KeyError),
        *(({k: v for k, v in estrategia().items() if k != falta}, KeyError) for falta in estrategia()),
    ],
)
def test_a_bad_record_creates_nothing(recursos, x, error):
    with pytest.raises(error):
        forjasesor.exportar(x)
    assert escritos() is None


INT_MAXIMO = 2**31 - 1


@pytest.mark.parametrize(
    ("gen", "numero"),
    [
        ({"fam": "ema", "p": [12, 1e20]}, "100000000000000000000"),
        ({"barras": 1e12}, "1000000000000"),
        ({"entrada": {"vence": INT_MAXIMO + 1}}, "2147483648"),
        ({"filtros": [{"t": "dia", "dias": [2, 1e30]}]}, "1000000000000000019884624838656"),
        ({"filtros": [{"t": "hora", "desde": -(2**31) - 1, "hasta": 2}]}, "-2147483649"),
        ({"filtros": [{"t": "tendencia", "n": 2**31, "tf": "4h"}]}, "2147483648"),
        ({"historia": 2e9}, "2200000000"),
    ],
)
def test_a_whole_number_that_an_int_cannot_hold_creates_nothing(recursos, gen, numero):
    with pytest.raises(ValueError, match=f"«{numero}» no cabe"):
        forjasesor.exportar(estrategia(gen))
    assert escritos() is None


def test_whole_numbers_to_the_ends_of_an_int_are_written_and_unused_ones_are_not_checked(recursos):
    p = [-(2**31), 1e20, 1e30]  # keltner reads the second as a double and not the third at all
    x = estrategia({"fam": "keltner", "p": p, "barras": INT_MAXIMO, "entrada": {"vence": INT_MAXIMO}})
    puestos = valores(forjasesor.exportar(x))
    assert "EMA(C, -2147483648, e); ATR(14, a); double k = 100000000000000000000.0;" in puestos["SENAL"]
    assert (puestos["BARRAS"], puestos["ENTRADA_VENCE"]) == ("2147483647", "2147483647")


def test_a_refusal_or_a_bad_resource_creates_nothing(recursos):
    assert forjasesor.exportar(estrategia({"fam": "luna"})) == {
        "ok": False,
        "texto": "E42 todavía no se puede exportar a MetaTrader 5: la señal «luna» llega en la fase 2.",
    }
    (recursos / "plantilla.mq5").unlink()
    with pytest.raises(FileNotFoundError):
        forjasesor.exportar(estrategia())
    (recursos / "biblioteca.mqh").write_bytes(b"\xff")
    with pytest.raises(UnicodeDecodeError):
        forjasesor.exportar(estrategia())
    assert escritos() is None


def test_it_loads_without_the_engine_and_prefers_resources_beside_it(tmp_path):
    shutil.copy(forjasesor.__file__, tmp_path)
    cargar = """
        import sys
        sys.path.insert(0, sys.argv[1]); sys.modules["generador"] = None
        import forjasesor
        print(forjasesor.AQUI)
    """
    assert en_otro_proceso(cargar, tmp_path).strip() == str(ANFITRION / "mql5")
    (tmp_path / "mql5").mkdir()
    assert en_otro_proceso(cargar, tmp_path).strip() == str(tmp_path / "mql5")


def test_the_engine_has_words_for_every_family_and_filter():
    filtros = [z | {"sobre": sobre} for z in FILTROS for sobre in (True, False)]
    entradas = set()
    for fam in forjasesor.SOPORTADAS:
        for lado in (1, -1):
            reglas = generador.reglas(estrategia({"fam": fam, "p": [3, 2], "filtros": filtros})["gen"], lado)
            assert not set("{[|«") & set(reglas["entrada"] + "".join(reglas["filtros"]))
            entradas.add(reglas["entrada"].split(" ", 1)[1])
    assert len(entradas) == 2 * 53  # the words tell the sides apart, and `patron` repeats a candle family


def test_a_rule_in_words_and_the_history_it_needs():
    filtros = [{"t": "tendencia", "n": 50, "sobre": False, "tf": "1d"}, {"t": "dia", "dias": [0, 4]}]
    entrada = {"tipo": "stop", "k": 0.5, "vence": 3}
    gen = estrategia({"fam": "ema", "p": [12, 48], "filtros": filtros, "entrada": entrada, "tp": 4, "barras": 9})["gen"]
    assert generador.reglas(gen, -1) == {
        "entrada": "Vende cuando la EMA(12) cruza a la baja la EMA(48), con una orden stop a 0.5 ATR del mínimo que "
        "dura 3 velas",
        "filtros": ["el cierre no supera la EMA(50) (en velas de 1d)", "en Nueva York es lunes o viernes"],
        "salida": "stop a 2 ATR, objetivo a 4 ATR, 9 velas como máximo",
    }
    assert generador.historia_necesaria(gen | {"filtros": []}, "1h", "forex") == 5 * 48
    assert generador.historia_necesaria(gen, "1h", "forex") == 5 * 50 * 24
    assert generador.historia_necesaria(gen, "1h", "accion") == 5 * 50 * 7
