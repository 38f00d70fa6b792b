#pragma once

#include <functional>

#include "comun/nucleo/archivos.hpp"

namespace vardelo {

/// The exclusive lock of a path, between processes and between threads. It lives in the file
/// `ruta` + ".lock", which is never deleted, and ends with this object or with its process.
/// It is not re-entrant.
class Candado {
public:
    /// Waits as long as needed. `entre_intentos` runs whenever the wait is interrupted, and may
    /// throw to give up.
    Candado(const Ruta& ruta, const std::function<void()>& entre_intentos);

    /// Releases the lock and reports a failure to do so, which the destructor cannot.
    void soltar() &&;

private:
    Archivo archivo_;
};

}  // namespace vardelo
