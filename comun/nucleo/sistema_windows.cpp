#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <share.h>
#include <sys/locking.h>
#include <windows.h>

#include <array>
#include <cwchar>

#include "comun/nucleo/sistema.hpp"

namespace vardelo::sistema {
namespace {

/// The lock is the first byte of the file, which may lie past its end.
bool sobre_el_primer_byte(std::FILE* archivo, int operacion) {
    const int descriptor = _fileno(archivo);
    return _lseek(descriptor, 0, SEEK_SET) == 0 && _locking(descriptor, operacion, 1) == 0;
}

}  // namespace

Arranque arranque_de_tareas() {
    return {.sesion_nueva = false, .banderas_de_creacion = CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP};
}

Pid pid_propio() {
    return static_cast<Pid>(GetCurrentProcessId());
}

bool proceso_vivo(Pid pid) {
    if (pid <= 0) return false;
    HANDLE proceso = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (proceso == nullptr) return false;
    DWORD codigo = 0;
    GetExitCodeProcess(proceso, &codigo);
    CloseHandle(proceso);
    return codigo == STILL_ACTIVE;
}

void parar_proceso(Pid pid) noexcept {
    if (pid <= 0) return;
    // By its full path: a bare name would first be looked for in the working folder.
    std::array<wchar_t, MAX_PATH> carpeta{};
    if (GetSystemDirectoryW(carpeta.data(), MAX_PATH) == 0) return;
    std::array<wchar_t, MAX_PATH + 64> orden{};
    std::swprintf(orden.data(), orden.size(), L"\"%ls\\taskkill.exe\" /PID %d /T /F", carpeta.data(), pid);

    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    inicio.dwFlags = STARTF_USESTDHANDLES;  // all three null: its output is discarded
    PROCESS_INFORMATION hijo{};
    if (!CreateProcessW(nullptr, orden.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &inicio,
                        &hijo)) {
        return;
    }
    WaitForSingleObject(hijo.hProcess, INFINITE);
    CloseHandle(hijo.hThread);
    CloseHandle(hijo.hProcess);
}

void bajar_prioridad() noexcept {
    SetPriorityClass(GetCurrentProcess(), BELOW_NORMAL_PRIORITY_CLASS);
}

std::string_view fin_de_linea() {
    return "\r\n";
}

std::FILE* abrir(const std::filesystem::path& ruta, Modo modo) {
    if (modo == Modo::leer) return _wfsopen(ruta.c_str(), L"rbN", _SH_DENYNO);
    return _wfsopen(ruta.c_str(), modo == Modo::escribir ? L"wbN" : L"a+bN", _SH_DENYNO);
}

Cerrojo echar_cerrojo(std::FILE* archivo) {
    // The blocking mode would sit inside the C runtime for ten seconds, deaf to Ctrl-C.
    constexpr DWORD PAUSA_EN_MS = 50;
    if (sobre_el_primer_byte(archivo, _LK_NBLCK)) return Cerrojo::echado;
    Sleep(PAUSA_EN_MS);
    return Cerrojo::repetir;
}

bool quitar_cerrojo(std::FILE* archivo) {
    return sobre_el_primer_byte(archivo, _LK_UNLCK);
}

}  // namespace vardelo::sistema
