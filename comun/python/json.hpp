// JSON files, through the interpreter's own reader and writer.
#pragma once

#include <cstdint>

#include "comun/nucleo/archivos.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo {

/// The value in a UTF-8 file. Every failure passes on.
py::object leer_json(const Ruta& ruta);

enum class FormaJson : std::uint8_t {
    ascii,     ///< one line, with everything outside ASCII escaped
    utf8,      ///< one line
    local,     ///< one line, in the encoding that `open` uses when none is named
    sangrada,  ///< UTF-8, one member a line, one space a level
};

/// The bytes of a JSON file. They are made before any file is opened, so a value that JSON cannot
/// hold damages nothing. A text that the encoding cannot hold is written with escapes.
std::string bytes_json(py::handle valor, FormaJson forma);

}  // namespace vardelo
