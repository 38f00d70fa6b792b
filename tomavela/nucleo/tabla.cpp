#include "tomavela/nucleo/tabla.hpp"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "comun/nucleo/csv.hpp"
#include "comun/nucleo/fechas.hpp"
#include "comun/nucleo/numeros.hpp"

namespace vardelo::tomavela::nucleo {
namespace {

constexpr std::size_t TROZO = std::size_t{1} << 20;
constexpr double PRIMER_SEGUNDO = PRIMER_DIA * SEGUNDOS_POR_DIA;
constexpr double ULTIMO_SEGUNDO = (ULTIMO_DIA + 1) * SEGUNDOS_POR_DIA - 1;

constexpr std::size_t indice(Campo campo) {
    return static_cast<std::size_t>(campo);
}

/// The length of the lines that are whole. A CR at the very end may still be followed by its LF.
std::size_t lineas_enteras(std::string_view texto) {
    if (texto.ends_with('\r')) texto.remove_suffix(1);
    return texto.find_last_of("\r\n") + 1;
}

/// A quote left open would swallow the candles that follow it.
bool cruza_lineas(std::string_view fila) {
    return fila.find('\n') != std::string_view::npos || fila.find('\r') != std::string_view::npos;
}

}  // namespace

Tabla::Tabla(Ruta ruta, const Respiro& respiro) : ruta_(std::move(ruta)) {
    Archivo archivo(ruta_, sistema::Modo::leer);
    std::string texto;
    // A line without end doubles the stretch, so that it is not searched over and over.
    for (bool primero = true; archivo.leer(texto, std::max(TROZO, texto.size())); primero = false) {
        const std::size_t largo = lineas_enteras(texto);
        leer_lineas(std::string_view(texto).substr(0, largo));
        texto.erase(0, largo);
        if (primero) reservar(tiempos_.size());
        respiro();
    }
    leer_lineas(texto);
    if (linea_de_nombres_ == 0) fallar(linea_ + 1, "faltan los nombres de las columnas");
}

/// The first stretch tells how many rows to expect, which saves growing the columns many times.
void Tabla::reservar(std::size_t filas_por_trozo) {
    std::error_code sin_tamano;
    const auto trozos = static_cast<std::size_t>(std::filesystem::file_size(ruta_, sin_tamano) / TROZO);
    if (sin_tamano) return;
    const std::size_t filas = (trozos + 2) * filas_por_trozo;
    tiempos_.reserve(filas);
    for (Columna& columna : columnas_) columna.reservar(filas);
}

void Tabla::leer_lineas(std::string_view texto) {
    // The header line is no CSV: it leaves only its line end, to be counted as a blank line.
    if (linea_ == 0) texto.remove_prefix(std::min(texto.find_first_of("\r\n"), texto.size()));
    for (LectorCsv lector(texto); lector.avanzar();) {
        ++linea_;
        if (lector.fila().find_first_not_of(" \t") == std::string_view::npos) continue;
        if (cruza_lineas(lector.fila())) fallar(linea_, "hay unas comillas sin cerrar");
        if (linea_de_nombres_ == 0) {
            leer_nombres(lector.campos());
        } else {
            leer_vela(lector.campos());
        }
    }
}

void Tabla::leer_nombres(std::span<const std::string_view> nombres) {
    linea_de_nombres_ = linea_;
    ancho_ = nombres.size();
    for (std::size_t i = 0; i < CAMPOS.size(); ++i) {
        const auto nombre = std::ranges::find(nombres, CAMPOS[i]);
        if (nombre != nombres.end()) origenes_[i].posicion = nombre - nombres.begin();
    }
}

void Tabla::leer_vela(std::span<const std::string_view> campos) {
    if (campos.size() > ancho_) fallar(linea_, "hay más campos que columnas");
    for (std::size_t i = 0; i < CAMPOS.size(); ++i) {
        auto& [posicion, linea_mala] = origenes_[i];
        if (!posicion || linea_mala) continue;
        const std::string_view campo = *posicion < campos.size() ? campos[*posicion] : std::string_view();
        const bool vale = i == indice(Campo::tiempo) ? anadir_tiempo(campo) : columnas_[i].anadir(campo);
        if (!vale) linea_mala = linea_;
    }
}

bool Tabla::anadir_tiempo(std::string_view campo) {
    const auto tiempo = leer_real(campo);
    const bool vale = tiempo && *tiempo >= PRIMER_SEGUNDO && *tiempo <= ULTIMO_SEGUNDO;
    if (vale) tiempos_.push_back(static_cast<std::int64_t>(*tiempo));
    return vale;
}

std::span<const std::int64_t> Tabla::tiempos() const {
    comprobar(Campo::tiempo);
    return tiempos_;
}

const Columna& Tabla::columna(Campo campo) const {
    comprobar(campo);
    return columnas_.at(indice(campo));
}

void Tabla::comprobar(Campo campo) const {
    const auto& [posicion, linea_mala] = origenes_[indice(campo)];
    const std::string nombre(CAMPOS[indice(campo)]);
    if (!posicion) fallar(linea_de_nombres_, "falta la columna «" + nombre + "»");
    if (linea_mala) fallar(*linea_mala, "valor no válido en la columna «" + nombre + "»");
}

void Tabla::fallar(std::size_t linea, const std::string& motivo) const {
    throw std::invalid_argument(texto_de(ruta_) + ", línea " + std::to_string(linea) + ": " + motivo);
}

}  // namespace vardelo::tomavela::nucleo
