// The Expert Advisor's file: its name, its header comment, and the template filled in.
//
// Ids, market keys and rule texts come from a record and end up in comments, string literals and a
// file name. Nothing in them may become code or a path.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forjasesor/nucleo/temporalidades.hpp"

namespace vardelo::forjasesor::nucleo {

/// An id as the file holds it: on one line. `std::invalid_argument` when it has a double quote or a NUL.
std::string nombre_seguro(std::string_view nombre);

/// A market key as people read it: a safe name without the mark of daily markets.
std::string mercado_visible(std::string_view clave);

/// `std::invalid_argument` unless it names a file in the folder itself, on every system.
std::string nombre_de_archivo(std::string_view id, std::string_view sufijo);

/// What the header comment says. Markets are in their visible form.
struct Cabecera {
    std::string entrada;
    std::vector<std::string> filtros;
    std::string salida;
    std::string mercado;
    std::string_view velas;
    std::vector<std::string> cartera;  ///< empty for a strategy on one market
};

std::string comentario_de(const Cabecera& cabecera);

/// Whether only the candles of the New York regular session count.
bool en_horario_regular(std::string_view clase, const Temporalidad& velas);

/// How many candles the Expert Advisor loads for a rule that needs `necesarias`.
std::string literal_de_historia(double necesarias);

enum class Origen : std::uint8_t { aplicacion, registro };

struct Valor {
    std::string_view clave;
    std::string texto;
    Origen origen = Origen::aplicacion;
};

/// The template with its placeholders filled; unknown ones stay. A value may itself hold the
/// placeholders of those that follow it, unless it comes from the record.
std::string componer(std::string_view plantilla, std::span<const Valor> valores);

/// A resource's text with "\n" as its only line end, and the way back to what MetaEditor expects:
/// a byte-order mark and CR LF.
std::string texto_de_recurso(std::string_view contenido);
std::string contenido_de_archivo(std::string_view codigo);

}  // namespace vardelo::forjasesor::nucleo
