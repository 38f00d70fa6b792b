// The record of a portfolio that was built, as the interface shows it.
#pragma once

#include "cartera/encargo.hpp"

namespace vardelo::cartera {

py::dict resultado(const Encargo& encargo, const nucleo::Estudio& estudio, const nucleo::Cartera& cartera);

}  // namespace vardelo::cartera
