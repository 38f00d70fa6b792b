// The candles of an export file, column by column and in the order of the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "comun/nucleo/archivos.hpp"
#include "comun/nucleo/respiro.hpp"
#include "tomavela/nucleo/columna.hpp"

namespace vardelo::tomavela::nucleo {

enum class Campo : std::uint8_t { apertura, maximo, minimo, cierre, volumen, tiempo };

/// The names that the file gives them, in the same order.
inline constexpr auto CAMPOS = std::to_array<std::string_view>({"open", "high", "low", "close", "volume", "time"});

/// A column that is missing or holds something other than numbers fails only whoever asks for it:
/// a reference file is of use with two of the six.
class Tabla {
public:
    /// Throws `std::invalid_argument`, naming the file and the line, when it is no table at all.
    Tabla(Ruta ruta, const Respiro& respiro);

    /// Both throw `std::invalid_argument`, naming the file and the line, unless the column is sound.
    /// Every time is one of the years 1 to 9999.
    std::span<const std::int64_t> tiempos() const;
    const Columna& columna(Campo campo) const;

private:
    struct Origen {
        std::optional<std::size_t> posicion;
        std::optional<std::size_t> linea_mala;  ///< the first one
    };

    void leer_lineas(std::string_view texto);
    void leer_nombres(std::span<const std::string_view> nombres);
    void leer_vela(std::span<const std::string_view> campos);
    bool anadir_tiempo(std::string_view campo);
    void reservar(std::size_t filas_por_trozo);
    void comprobar(Campo campo) const;
    [[noreturn]] void fallar(std::size_t linea, const std::string& motivo) const;

    Ruta ruta_;
    std::size_t linea_ = 0;
    std::size_t linea_de_nombres_ = 0;  ///< 0 until they have been read
    std::size_t ancho_ = 0;
    std::array<Origen, CAMPOS.size()> origenes_;
    std::array<Columna, CAMPOS.size() - 1> columnas_;
    std::vector<std::int64_t> tiempos_;
};

}  // namespace vardelo::tomavela::nucleo
