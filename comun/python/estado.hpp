#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo {

/// The progress of a download task, which the interface polls in the file `descargar.ESTADO`.
/// Only `avisar` and `cerrar` write it. Copies share one record, so a callback can hold its own.
class EstadoDeDescarga {
public:
    explicit EstadoDeDescarga(std::size_t total);

    /// Says what the running job is doing; the empty text between jobs.
    void avisar(py::handle texto) const;

    /// Counts jobs as finished, whatever their outcome.
    void contar(std::size_t trabajos = 1) const;
    void anotar_error(py::handle texto) const;

    /// The final write.
    void cerrar() const;

private:
    py::dict registro_;
};

}  // namespace vardelo
