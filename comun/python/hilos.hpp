// A pool of the interpreter's threads, for work that mostly waits.
#pragma once

#include <cstdint>

#include "comun/python/enlace.hpp"

namespace vardelo {

enum class Turno : std::uint8_t { en_orden, segun_acaban };

/// Runs on a worker, with the GIL. It must own all it uses: a second Ctrl-C cuts the wait for the
/// workers short, and they then outlive the caller.
using Trabajo = std::function<py::object(py::handle encargo)>;

/// Runs on the calling thread; false to take no more results.
using Recogida = std::function<bool(std::size_t indice, py::handle resultado)>;

/// Does `trabajo` for every one of `encargos` on that many threads, and hands each result to
/// `recoger`. The error of a job is raised when its turn comes. However it ends, the jobs that
/// have not started are cancelled and those under way are waited for.
void repartir(int hilos, const py::list& encargos, const Trabajo& trabajo, Turno turno, const Recogida& recoger);

}  // namespace vardelo
