"""Launching, watching and stopping real processes."""

import json
import os
import signal
import subprocess
import sys
import time
from pathlib import Path

import pytest

import rutas
import tareas
from apoyo import ANFITRION
from apoyo.procesos import arrancar_python, en_otro_proceso, esperar_a

ENTRADA_DE_PRUEBA = """
import json, os, subprocess, sys, time
nombre, *args = sys.argv[2:]
if nombre == "eco":
    print(json.dumps([args, os.getcwd(), sys.stdin.read(), os.getsid(0) == os.getpid()]))
    print("y un error", file=sys.stderr)
else:  # both keep the output open for as long as they live
    subprocess.Popen([sys.executable, "-uc", "import time; print('nieto'); time.sleep(120)"])
    time.sleep(120)
"""


@pytest.fixture
def entrada(tmp_path, monkeypatch):
    programa = tmp_path / "entrada.py"
    programa.write_text(ENTRADA_DE_PRUEBA)
    monkeypatch.setattr(tareas, "ENTRADA", str(programa))


def ficha(clave) -> Path:
    return Path(rutas.TAREAS, f"{clave}.json")


def test_the_command_line(monkeypatch):
    principal = str(ANFITRION / "principal.py")
    assert tareas._orden("x", (3, "a b")) == [sys.executable, "-u", principal, "--tarea", "x", "3", "a b"]
    monkeypatch.setattr(rutas, "CONGELADO", True)
    assert tareas._orden("x", [2.5]) == [sys.executable, "--tarea", "x", "2.5"]


def test_arguments_arrive_intact_and_runs_share_one_log(entrada, datos):
    textos = ["3", "2.5", "año", "con \"comillas\" y 'espacios' \\ $HOME"]
    tareas.lanzar(7, "eco", esperar=True)
    antes = time.time()
    proceso = tareas.lanzar(7, "eco", [3, 2.5, *textos[2:]], esperar=True)

    assert isinstance(proceso, subprocess.Popen)
    lineas = Path(rutas.REGISTROS, "7.log").read_text().splitlines()
    assert [json.loads(linea) for linea in lineas[::2]] == [[args, str(datos), "", True] for args in ([], textos)]
    assert lineas[1::2] == ["y un error"] * 2

    assert tareas._ficha(7) == str(ficha(7))
    inicio = json.loads(ficha(7).read_text())["inicio"]
    assert antes <= inicio <= time.time()
    assert ficha(7).read_text() == json.dumps({"pid": proceso.pid, "nombre": "eco", "args": textos, "inicio": inicio})


def test_output_can_go_to_another_log_or_to_a_stream(entrada, datos):
    tareas.lanzar("a", "eco", log=datos / "otro.log", esperar=True)
    with open(datos / "flujo", "w") as flujo:
        tareas.lanzar("b", "eco", salida=flujo, esperar=True)
        assert not flujo.closed
    assert "y un error" in (datos / "otro.log").read_text()
    assert "y un error" in (datos / "flujo").read_text()
    assert os.listdir(rutas.REGISTROS) == []


def test_a_task_is_stopped_together_with_its_grandchild(entrada):
    with tareas.lanzar("larga", "dormir", salida=subprocess.PIPE) as proceso:
        assert proceso.stdout.readline() == b"nieto\n"
        assert tareas.viva("larga")
        assert tareas.info("larga")["pid"] == proceso.pid
        assert tareas.parar("larga") is True
        esperar_a(lambda: not tareas.viva("larga"))
        proceso.communicate(timeout=30)  # the pipe ends only when the grandchild is gone too
    assert not ficha("larga").exists()
    assert tareas.parar("larga") is False


@pytest.mark.parametrize("apuntado", ["os.getpid()", "hermano.pid"], ids=["group leader", "group member"])
def test_a_stop_never_takes_the_callers_group_down(apuntado):
    """The caller shares a group with the recorded process, and outlives it."""
    codigo = f"""
        import json, os, signal, subprocess, sys, tareas
        hermano = subprocess.Popen(["sleep", "120"], stdout=subprocess.DEVNULL)
        with open(tareas._ficha("x"), "w") as f:
            json.dump({{"pid": {apuntado}}}, f)
        subprocess.run([sys.executable, "-c", "import tareas; print(tareas.parar('x'))"])
        print(hermano.wait())
    """
    with arrancar_python(codigo, start_new_session=True) as lider:
        salida = lider.stdout.read().split()
    if apuntado == "os.getpid()":
        os.killpg(lider.pid, signal.SIGKILL)  # fails unless the other member was spared
        assert (salida, lider.returncode) == (["True"], -signal.SIGTERM)
    else:
        assert (salida, lider.returncode) == (["True", str(-signal.SIGTERM)], 0)


def test_stopping_everything_gets_past_broken_records(entrada):
    rotas = {"lista.json": "[1]", "nulo.json": "null", "a medias.json": '{"pid', "x.json.tmp": "{}", "notas.txt": ""}
    for nombre, contenido in rotas.items():
        Path(rutas.TAREAS, nombre).write_text(contenido)
    procesos = [tareas.lanzar(clave, "dormir") for clave in ("una", "ñu.2")]
    tareas.parar_todas()
    assert [proceso.wait(30) for proceso in procesos] == [-signal.SIGTERM] * 2
    tareas.parar_todas()
    assert sorted(os.listdir(rutas.TAREAS)) == sorted(rotas)


@pytest.mark.parametrize("pid", [None, "abc", [], 0, -1, -5, 2**31, 2**32 - 1, 2**64, float("inf"), float("nan")])
def test_what_cannot_be_a_process_id_is_not_alive(pid):
    assert tareas.pid_vivo(pid) is False
    ficha("x").write_text(json.dumps({"pid": pid}))
    assert tareas.info("x") is None
    assert not ficha("x").exists()


def test_a_process_records_itself():
    assert tareas.info("yo") is None
    tareas.registrar_propia("yo", "añadir", [1])
    assert ficha("yo").read_bytes().isascii()
    assert tareas.info("yo") | {"inicio": 0} == {"pid": os.getpid(), "nombre": "añadir", "args": ["1"], "inicio": 0}
    assert all(tareas.pid_vivo(pid) for pid in (str(os.getpid()), os.getpid() + 0.5))
    assert not tareas.pid_vivo(2**32 + os.getpid())


def test_missing_folders_are_errors():
    os.rmdir(rutas.TAREAS)
    os.rmdir(rutas.REGISTROS)
    for operacion in (tareas.parar_todas, lambda: tareas.registrar_propia("a", "b"), lambda: tareas.lanzar("a", "b")):
        with pytest.raises(FileNotFoundError):
            operacion()


def test_priority_drops_by_ten_each_time():
    salida = en_otro_proceso("""
        import os, tareas
        for _ in range(3):
            print(os.nice(0))
            tareas.prioridad_baja()
    """)
    inicial, *despues = map(int, salida.split())
    tope = 20 if sys.platform == "darwin" else 19
    assert despues == [min(inicial + 10, tope), min(inicial + 20, tope)]


def test_the_entry_program_refuses_an_unknown_task():
    assert tareas.lanzar("x", "inventada", esperar=True).returncode == 1
    assert "Tarea desconocida: «inventada»" in Path(rutas.REGISTROS, "x.log").read_text(encoding="utf-8")
