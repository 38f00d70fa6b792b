import signal
import subprocess

import pytest

import tareas
from apoyo.procesos import arrancar_python

RETENER = """
    import sys, time, tareas
    with tareas.candado(sys.argv[1]):
        print("dentro")
        time.sleep(120)
"""


def test_processes_and_threads_lose_no_update(datos):
    contador = datos / "contador"
    contador.write_text("0")
    codigo = """
        import pathlib, sys, threading, time, tareas
        contador = pathlib.Path(sys.argv[1])
        def sumar():
            for _ in range(40):
                with tareas.candado(str(contador)):
                    n = int(contador.read_text())
                    time.sleep(0.0005)
                    contador.write_text(str(n + 1))
        for _ in range(3):
            threading.Thread(target=sumar).start()
    """
    for proceso in [arrancar_python(codigo, contador) for _ in range(3)]:
        proceso.communicate()
    assert contador.read_text() == "360"


def test_a_waiter_yields_to_ctrl_c_and_a_killed_holder_frees_the_lock(datos):
    ruta = str(datos / "x")
    esperar = """
        import signal, sys, tareas
        signal.signal(signal.SIGALRM, signal.default_int_handler)
        signal.setitimer(signal.ITIMER_REAL, 0.2)
        with tareas.candado(sys.argv[1]):
            print("dentro")
    """
    with arrancar_python(RETENER, ruta) as dueno:
        assert dueno.stdout.readline() == "dentro\n"
        salida, errores = arrancar_python(esperar, ruta, stderr=subprocess.PIPE).communicate(timeout=60)
        dueno.send_signal(signal.SIGKILL)
    assert (salida, errores.splitlines()[-1]) == ("", "KeyboardInterrupt")
    with tareas.candado(ruta) as entregado:
        assert entregado is None


def test_an_error_of_the_block_passes_and_the_lock_file_stays_as_it_was(datos):
    (datos / "x.lock").write_text("contenido")
    guardas = [tareas.candado(str(datos / "x")) for _ in range(2)]
    for guarda in guardas:
        with pytest.raises(ZeroDivisionError), guarda:
            raise ZeroDivisionError
    assert (datos / "x.lock").read_text() == "contenido"
    assert not (datos / "x").exists()


def test_a_missing_folder_fails_on_entering(datos):
    guarda = tareas.candado(str(datos / "no" / "x"))
    with pytest.raises(FileNotFoundError), guarda:
        pytest.fail("the block ran without the lock")
