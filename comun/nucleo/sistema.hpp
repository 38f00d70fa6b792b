// All that differs between POSIX and Windows. The build picks one of the two source files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace vardelo::sistema {

using Pid = std::int32_t;

/// How a task is started so that it outlives its launcher and can be stopped with its children.
struct Arranque {
    bool sesion_nueva;
    std::uint32_t banderas_de_creacion;
};

Arranque arranque_de_tareas();

Pid pid_propio();

/// Whether a process has that id. On POSIX an ended child of the caller is reaped on the way.
bool proceso_vivo(Pid pid);

/// Asks the process to end, with the processes it started. Failures are ignored.
/// On POSIX the signal goes to its group only when it leads one that is not the caller's.
void parar_proceso(Pid pid) noexcept;

/// Lowers the priority of the calling process. Failures are ignored.
void bajar_prioridad() noexcept;

/// `os.linesep`.
std::string_view fin_de_linea();

enum class Modo : std::uint8_t { leer, escribir, anadir };

/// Opens a binary file that child processes do not inherit; null, with `errno` set, on failure.
std::FILE* abrir(const std::filesystem::path& ruta, Modo modo);

enum class Cerrojo : std::uint8_t { echado, repetir, error };

/// Waits for the exclusive lock of an open file. `repetir` hands control back so that the caller
/// can attend to signals; `error` leaves the reason in `errno`.
Cerrojo echar_cerrojo(std::FILE* archivo);

/// False, with `errno` set, on failure.
bool quitar_cerrojo(std::FILE* archivo);

}  // namespace vardelo::sistema
