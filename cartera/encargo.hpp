// What one build works from: the request with its defaults and limits, and the series that it names.
#pragma once

#include "cartera/nucleo/seleccion.hpp"
#include "comun/python/enlace.hpp"

namespace vardelo::cartera {

struct Objetivo {
    nucleo::Medida medida;
    const char* etiqueta;
};

/// The first is the default.
inline constexpr std::array<Objetivo, 4> OBJETIVOS{{
    {nucleo::Medida::sharpe, "Sharpe"},
    {nucleo::Medida::ret_dd, "Rentabilidad / caída"},
    {nucleo::Medida::estabilidad, "Estabilidad de la curva"},
    {nucleo::Medida::anual, "Rentabilidad anual"},
}};

/// The label of each objective, by its key.
py::dict etiquetas_de_objetivos();

struct Encargo {
    double inicio = 0.0;  ///< on the wall clock
    nucleo::Criterios criterios{};
    py::object modo;  ///< the weighting mode as it was asked for

    std::vector<nucleo::Serie> series;
    std::vector<py::object> ids;  ///< whose each series is
    py::dict cortes;
    py::dict errores;  ///< why each of the other ids has no series
};

/// Reads a request and gets each series from `cartera.serie`. Whatever that raises, even an exit or
/// an interruption, costs only the strategy in hand.
Encargo preparar(py::handle peticion);

/// The places of the request's obligatory ids that have a series, each once.
nucleo::Puestos obligatorias(py::handle peticion, const Encargo& encargo);

}  // namespace vardelo::cartera
