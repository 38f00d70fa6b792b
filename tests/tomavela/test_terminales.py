"""Finding terminals on made-up folder trees, installing the script and listing its files."""

import os
import sys
import threading
from pathlib import Path

import pytest

import tomavela
from apoyo import ANFITRION
from apoyo.metatrader import escribir_exportacion
from apoyo.procesos import en_otro_proceso

BOTELLA = "Library/Application Support/net.metaquotes.wine.metatrader5/drive_c/Program Files"
TERMINALES = {
    "darwin": [
        f"{BOTELLA}/Broker",
        f"{BOTELLA}/MetaTrader 5",
        "Library/Application Support/otra/drive_c/Program Files/Mi MetaTrader 5",
    ],
    "win32": ["AppData/Roaming/MetaQuotes/Terminal/D0E8", "Programas [x86]/MT5"],
    "linux": [".mt5/drive_c/Program Files/B", ".wine-mt5/drive_c/Program Files/A", ".wine/drive_c/Program Files/A"],
    "ninguno": [
        "Library/Application Support/otra/drive_c/Program Files/Broker",
        ".otro/drive_c/Program Files/A",
        ".wine/drive_c/Program Files/.oculto",
        "en la carpeta actual",
    ],
}


@pytest.fixture
def casa(tmp_path, monkeypatch) -> Path:
    casa = tmp_path.resolve() / "casa [de] Ñuño"
    monkeypatch.setenv("HOME", str(casa))
    return casa


def terminal(carpeta: Path) -> Path:
    (carpeta / "MQL5/Scripts").mkdir(parents=True)
    return carpeta / "MQL5"


def en_wine(casa: Path, nombres: str) -> list[Path]:
    return [terminal(casa / ".wine/drive_c/Program Files" / nombre) for nombre in nombres]


@pytest.mark.parametrize("sistema", ["darwin", "win32", "linux"])
def test_each_system_searches_its_own_places(casa, monkeypatch, sistema):
    for carpetas in TERMINALES.values():
        for carpeta in carpetas:
            terminal(casa / carpeta)
    primero = casa / TERMINALES[sistema][0]
    (primero.parent / "enlace").symlink_to(primero)
    (primero.parent / "sin scripts/MQL5").mkdir(parents=True)
    monkeypatch.chdir(casa)
    for variable, valor in {"APPDATA": "", "ProgramFiles": "", "ProgramFiles(x86)": casa / "Programas [x86]"}.items():
        monkeypatch.setenv(variable, str(valor))

    with monkeypatch.context() as un_momento:
        un_momento.setattr(sys, "platform", sistema)
        un_momento.setattr(os, "name", "nt" if sistema == "win32" else "posix")
        halladas = tomavela.instalaciones()
    assert halladas == [str(casa / carpeta / "MQL5") for carpeta in TERMINALES[sistema]]


def test_the_script_folder_is_settled_at_load(tmp_path):
    def con_recursos(recursos: Path) -> Path:
        codigo = "import sys, rutas; rutas.RECURSOS = sys.argv[1]; import tomavela; print(tomavela.CARPETA_SCRIPT)"
        return Path(en_otro_proceso(codigo, recursos).strip())

    (tmp_path / "web-data/mql5").mkdir(parents=True)
    assert con_recursos(tmp_path / "web-data/web") == tmp_path / "web-data/mql5"
    assert con_recursos(tmp_path / "web") == ANFITRION / "modulos/mql5"


def test_the_shipped_script_is_installed_wherever_it_can_be(casa):
    a, b, c = en_wine(casa, "ABC")
    (b / "Files").write_text("un archivo en medio")
    (c / "Scripts/Vardelo_Exportar.mq5").write_text("viejo")
    exportado = Path(escribir_exportacion(c / "Files/Vardelo/a.csv", ""))

    assert tomavela.instalar_script() == [str(a), str(c)]
    original, copia = ANFITRION / "mql5/Vardelo_Exportar.mq5", c / "Scripts/Vardelo_Exportar.mq5"
    assert (copia.read_bytes(), copia.stat().st_mtime) == (original.read_bytes(), original.stat().st_mtime)
    assert (a / "Files/Vardelo").is_dir()
    assert exportado.exists()


def test_a_terminal_counts_only_when_a_script_file_was_copied(casa, tmp_path, monkeypatch):
    [a] = en_wine(casa, "A")
    monkeypatch.setattr(tomavela, "CARPETA_SCRIPT", str(tmp_path))
    assert tomavela.instalar_script() == []
    (tmp_path / "Vardelo_Exportar.ex5").write_text("compilado")
    assert tomavela.instalar_script() == [str(a)]
    assert os.listdir(a / "Scripts") == ["Vardelo_Exportar.ex5"]


def test_the_list_of_exports(casa):
    assert tomavela.exportados() == []
    a, b = (mql5 / "Files/Vardelo" for mql5 in en_wine(casa, "AB"))
    completo = escribir_exportacion(b / "a.csv", "nombres\n1\n2\n", tf="M5", descripcion="Euro y dólar", ruta="Cash")
    escuetos = [escribir_exportacion(a / nombre, "", simbolo=None, servidor=None) for nombre in ("z.csv", "b.csv")]
    for nombre in ("_ref_a.csv", "dentro/a.csv", "a.csv.tmp"):
        escribir_exportacion(a / nombre, "")
    escribir_exportacion(a / "semanal.csv", "", tf="W1")
    (a / "ajeno.csv").write_text("time,open\n")
    os.utime(completo, (0, 1234.5))

    lista = tomavela.exportados()
    assert [archivo["ruta"] for archivo in lista] == [*sorted(escuetos), completo]
    assert list(lista[0].values())[1:-1] == [None, "1h", "", "accion", "", 0]
    esperado = {"ruta": completo, "simbolo": "EURUSD", "tf": "5m", "servidor": "Demo", "clase": "indice"}
    esperado |= {"descripcion": "Euro y dólar", "velas": 2, "fecha": 1234.5}
    assert list(lista[2].items()) == list(esperado.items())


@pytest.mark.parametrize(
    ("cuerpo", "velas"),
    [("nombres\n", 0), ("nombres\n1\n\n", 2), ("nombres\r1\r\r\n2", 3), ("nombres\n" + "1\r\n" * 300_000, 300_000)],
    ids=range(4),
)
def test_candles_are_counted_as_lines(casa, cuerpo, velas):
    escribir_exportacion(en_wine(casa, "A")[0] / "Files/Vardelo/a.csv", cuerpo)
    assert tomavela.exportados()[0]["velas"] == velas


def test_a_file_deleted_while_the_list_is_made_is_left_out(casa):
    queda = Path(escribir_exportacion(en_wine(casa, "A")[0] / "Files/Vardelo/b.csv", ""))
    fugaz = queda.with_name("a.csv")
    os.mkfifo(fugaz)

    def dar_la_cabecera_y_desaparecer():
        with fugaz.open("wb") as tubo:
            fugaz.unlink()
            tubo.write(queda.read_bytes())

    threading.Thread(target=dar_la_cabecera_y_desaparecer, daemon=True).start()
    assert [archivo["ruta"] for archivo in tomavela.exportados()] == [str(queda)]
