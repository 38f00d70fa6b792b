// Reading, writing and replacing files. Every failure is a `std::filesystem::filesystem_error`
// with the system's code and the path, which reaches the interpreter as its own `OSError`.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "comun/nucleo/sistema.hpp"

namespace vardelo {

using Ruta = std::filesystem::path;

/// Paths travel as UTF-8; the narrow constructor of `path` would use the code page on Windows.
Ruta ruta_de(std::string_view utf8);
std::string texto_de(const Ruta& ruta);

/// The same path with `sufijo` appended to its last component.
Ruta con_sufijo(Ruta ruta, std::string_view sufijo);

/// `os.path.exists` and `os.path.isdir`: false on any failure.
bool existe(const Ruta& ruta);
bool es_carpeta(const Ruta& ruta);

/// Whether a file of that name lies, on every system, right in the folder that it is joined to.
bool es_nombre_simple(std::string_view nombre);

/// An open binary file.
class Archivo {
public:
    Archivo(Ruta ruta, sistema::Modo modo);

    /// Appends up to `cuantos` bytes to `destino`; false once the end has been reached.
    bool leer(std::string& destino, std::size_t cuantos);
    void escribir(std::string_view datos);

    /// Waits for the file's exclusive lock; false when it must be asked for again.
    bool bloquear();
    void desbloquear();

    /// What was written counts only once this has returned. The destructor closes without checking.
    void cerrar();

private:
    struct Cierre {
        void operator()(std::FILE* archivo) const;
    };

    [[noreturn]] void fallar() const;

    Ruta ruta_;
    std::unique_ptr<std::FILE, Cierre> archivo_;
};

std::string leer_archivo(const Ruta& ruta);

/// Empties the file and writes it again, in place.
void escribir_archivo(const Ruta& ruta, std::string_view contenido);

inline constexpr std::string_view SUFIJO_TEMPORAL = ".tmp";

/// Fills a temporary file beside `ruta` and puts it in place in one step: a reader sees the whole
/// old file or the whole new one, and a failure leaves the old one untouched.
void reemplazar_archivo(const Ruta& ruta, const std::function<void(Archivo&)>& llenar,
                        std::string_view sufijo = SUFIJO_TEMPORAL);
void reemplazar_archivo(const Ruta& ruta, std::string_view contenido, std::string_view sufijo = SUFIJO_TEMPORAL);

}  // namespace vardelo
