// The Windows process, lock and file code, with real processes. The program is also its own child.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <source_location>
#include <string>
#include <thread>
#include <vector>

#include "comun/nucleo/candado.hpp"
#include "comun/nucleo/sistema.hpp"

using namespace vardelo;

namespace {

// Kept small because each addition sleeps while it holds the lock, and all the threads of all the
// children queue for that one lock.
constexpr int SUMAS_POR_HILO = 15;
// The space, the ñ and the € make each test that uses this path also a test of names outside
// ASCII.
const Ruta CONTADOR = ruta_de("año €/contador");

int aciertos = 0;
int fallos = 0;

// The default argument is evaluated where the call is written, so the line reported is that of the
// failed check and not of this function.
void comprobar(bool cierto, std::source_location lugar = std::source_location::current()) {
    ++(cierto ? aciertos : fallos);
    if (!cierto) std::cout << "failed: line " << lugar.line() << '\n';
}

Candado tomar() {
    return Candado(CONTADOR, [] {});
}

// Reads, waits and writes back under one lock. The sleep widens the gap between reading and
// writing: without the lock two threads would both read 7, both write 8, and one addition would be
// lost.
void sumar() {
    for (int i = 0; i < SUMAS_POR_HILO; ++i) {
        Candado candado = tomar();
        const int n = std::stoi(leer_archivo(CONTADOR));
        Sleep(1);
        reemplazar_archivo(CONTADOR, std::to_string(n + 1));
        std::move(candado).soltar();
    }
}

// "sumar" adds from two threads at once, so the lock is tried between threads as well as between
// processes. Any other word takes the lock and keeps it.
int como_hijo(std::string_view papel) {
    if (papel == "sumar") {
        std::thread otro(sumar);
        sumar();
        otro.join();
    } else {
        const Candado candado = tomar();
        // Written only once the lock is held, as this file is what tells the parent that it may
        // start competing for it.
        escribir_archivo("dentro", "");
        Sleep(30'000);
    }
    return 0;
}

/// Wine's own taskkill refuses "/T". Under Wine this program is copied over it, and obeys one exact order.
int como_taskkill(const std::vector<std::string>& orden) {
    // Takes exactly "/PID n /T /F"; main has already looked at the first word. Anything else
    // fails, so a change in how the order is built shows up in the tests.
    if (orden.size() != 4 || orden[2] != "/T" || orden[3] != "/F") return EXIT_FAILURE;
    // The 1 becomes the exit code of the stopped process, which the test of the stopped holder
    // looks for. If the process cannot be opened the handle is null, TerminateProcess fails and so
    // does this.
    return TerminateProcess(OpenProcess(PROCESS_TERMINATE, FALSE, std::stoul(orden[1])), 1) ? 0 : EXIT_FAILURE;
}

PROCESS_INFORMATION arrancar(const std::wstring& papel) {
    std::wstring programa(MAX_PATH, L'\0');
    GetModuleFileNameW(nullptr, programa.data(), MAX_PATH);
    // CreateProcessW may write into the command line, so it needs a string of its own that can
    // change. The first word becomes argv[0], which main skips.
    std::wstring orden = L"prueba " + papel;
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION hijo{};
    comprobar(CreateProcessW(programa.c_str(), orden.data(), nullptr, nullptr, FALSE,
                             sistema::arranque_de_tareas().banderas_de_creacion, nullptr, nullptr, &inicio, &hijo));
    return hijo;
}

DWORD codigo_al_terminar(const PROCESS_INFORMATION& hijo) {
    WaitForSingleObject(hijo.hProcess, 60'000);
    // STILL_ACTIVE is 259, neither of the codes that the tests expect. A child that did not start,
    // or that outlasts the minute, therefore fails the check instead of hanging the run.
    DWORD codigo = STILL_ACTIVE;
    GetExitCodeProcess(hijo.hProcess, &codigo);
    return codigo;
}

void no_update_is_lost() {
    escribir_archivo(CONTADOR, "0");
    // The whole list is built before the loop starts to wait, so the three children run at the
    // same time.
    for (const auto& hijo : {arrancar(L"sumar"), arrancar(L"sumar"), arrancar(L"sumar")})
        comprobar(codigo_al_terminar(hijo) == 0);
    // Three children, two threads each, 15 additions per thread: 90.
    comprobar(leer_archivo(CONTADOR) == std::to_string(3 * 2 * SUMAS_POR_HILO));
}

void a_stopped_holder_is_not_alive_and_frees_the_lock() {
    const PROCESS_INFORMATION hijo = arrancar(L"retener");
    const auto pid = static_cast<sistema::Pid>(hijo.dwProcessId);
    while (!existe("dentro")) Sleep(10);
    comprobar(sistema::proceso_vivo(pid));

    int esperas = 0;
    // The child holds the lock, so this constructor has to wait and calls the function as it does.
    // The third call stops the child; comparing with == means that it is stopped once, however
    // many more calls follow.
    const Candado candado(CONTADOR, [&] {
        if (++esperas == 3) sistema::parar_proceso(pid);
    });
    comprobar(esperas >= 3);
    comprobar(codigo_al_terminar(hijo) == 1);  // 0 if it had slept to its end
    // While a handle is open Windows keeps the process object and its id, so being able to open
    // the id does not prove that the process is alive.
    comprobar(!sistema::proceso_vivo(pid));    // although this process still holds a handle on it
}

void the_own_process() {
    comprobar(sistema::proceso_vivo(sistema::pid_propio()));
    for (const sistema::Pid pid : {0, -1, 2'147'483'644}) comprobar(!sistema::proceso_vivo(pid));
    sistema::bajar_prioridad();
    comprobar(GetPriorityClass(GetCurrentProcess()) == BELOW_NORMAL_PRIORITY_CLASS);
}

void files_keep_their_names_and_bytes() {
    // The name is spelled with escapes and asked of Windows directly, so a path converted with the
    // wrong encoding would not be found. It needs the earlier tests, which leave the lock file
    // behind.
    comprobar(GetFileAttributesW(L"a\u00f1o \u20ac\\contador.lock") != INVALID_FILE_ATTRIBUTES);
    // In text mode Windows would add a \r before each \n when writing, and would take \x1a for the
    // end of the file when reading.
    reemplazar_archivo(CONTADOR, "a\r\nb\n\x1a.");
    comprobar(leer_archivo(CONTADOR) == "a\r\nb\n\x1a.");
    std::error_code codigo;
    try {
        escribir_archivo("no existe/x", "");
    } catch (const std::filesystem::filesystem_error& error) {
        // If nothing is thrown the code stays at zero, which means no error, and the check below
        // fails too.
        codigo = error.code();
    }
    comprobar(codigo == std::errc::no_such_file_or_directory);
}

}  // namespace

/// Run it in an empty folder.
int main(int argc, char** argv) {
    const std::vector<std::string> orden(argv + 1, argv + argc);
    if (!orden.empty()) return orden[0] == "/PID" ? como_taskkill(orden) : como_hijo(orden[0]);
    // The folder has to be there before the first test writes the counter. The tests share that
    // counter and its lock file, so their order matters.
    std::filesystem::create_directory(CONTADOR.parent_path());
    no_update_is_lost();
    a_stopped_holder_is_not_alive_and_frees_the_lock();
    the_own_process();
    files_keep_their_names_and_bytes();
    std::cout << aciertos << " passed, " << fallos << " failed\n";
    return fallos == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
