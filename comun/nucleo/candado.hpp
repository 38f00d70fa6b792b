#pragma once

#include "comun/nucleo/archivos.hpp"
#include "comun/nucleo/respiro.hpp"

namespace vardelo {

/// The exclusive lock of a path, between processes and between threads. It lives in the file
/// `ruta` + ".lock", which is never deleted, and ends with this object or with its process.
/// It is not re-entrant.
class Candado {
public:
    /// Waits as long as needed. `respiro` runs whenever the wait is interrupted.
    Candado(const Ruta& ruta, const Respiro& respiro);

    /// Releases the lock and reports a failure to do so, which the destructor cannot.
    void soltar() &&;

private:
    Archivo archivo_;
};

}  // namespace vardelo
