// The download: the history of each contract of an order, into market files.
#pragma once

#include "comun/python/enlace.hpp"

namespace vardelo::bolsario {

/// Reports through the download status. What goes wrong with one contract or one history is noted
/// there and the rest goes on; any other error is noted too, and ends the download.
void descargar(py::handle orden);

}  // namespace vardelo::bolsario
