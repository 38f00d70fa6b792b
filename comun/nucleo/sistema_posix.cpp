/*
 * Carries out the process, file and lock operations with POSIX calls. No state is kept here;
 * failures of files and locks travel through `errno`, so callers must read it before another call
 * changes it.
 */
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

#include "comun/nucleo/sistema.hpp"

namespace vardelo::sistema {

Arranque arranque_de_tareas() {
    return {.sesion_nueva = true, .banderas_de_creacion = 0};
}

Pid pid_propio() {
    return getpid();
}

bool proceso_vivo(Pid pid) {
    if (pid <= 0) return false;  // these name groups, not processes
    // An ended child answers to signals until it is reaped.
    if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
    // Signal 0 delivers nothing and only tests for existence. EPERM means that the process exists
    // but may not be signalled.
    if (kill(pid, 0) == 0 || errno == EPERM) return true;
    if (errno == ESRCH) return false;
    throw std::system_error(errno, std::generic_category());
}

void parar_proceso(Pid pid) noexcept {
    if (pid <= 0) return;
    // Group 1 cannot be addressed: kill(-1) means every process there is.
    const bool grupo_entero = pid > 1 && getpgid(pid) == pid && getpgrp() != pid;
    // A negative id addresses the group: leader 500 is stopped through -500.
    kill(grupo_entero ? -pid : pid, SIGTERM);
}

void bajar_prioridad() noexcept {
    constexpr int CORTESIA = 10;
    // `nice` adds to the current value, so repeated calls can lower the priority further.
    [[maybe_unused]] const int nueva = nice(CORTESIA);
}

std::string_view fin_de_linea() {
    return "\n";
}

std::FILE* abrir(const std::filesystem::path& ruta, Modo modo) {
    if (modo == Modo::leer) return std::fopen(ruta.c_str(), "rbe");
    return std::fopen(ruta.c_str(), modo == Modo::escribir ? "wbe" : "a+be");
}

Cerrojo echar_cerrojo(std::FILE* archivo) {
    if (flock(fileno(archivo), LOCK_EX) == 0) return Cerrojo::echado;
    // A signal ended the wait, and the lock is not held yet.
    return errno == EINTR ? Cerrojo::repetir : Cerrojo::error;
}

bool quitar_cerrojo(std::FILE* archivo) {
    return flock(fileno(archivo), LOCK_UN) == 0;
}

}  // namespace vardelo::sistema
