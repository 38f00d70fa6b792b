// Numbers as MQL5 literals.
#pragma once

#include <string>

namespace vardelo::forjasesor::nucleo {

/// A double: every digit and ".0" when it is integral, else the shortest text that reads back as it.
/// What is not finite gives "inf", "-inf" or "nan", which MQL5 does not know.
std::string literal_real(double x);

/// The same for a file that must compile: `std::invalid_argument` for what is not finite.
std::string literal_finito(double x);

/// The nearest integer, ties to even, however large. It fails for what is not finite as `round` does.
std::string literal_entero(double x);

/// The digits of a whole number for a file that must compile, where every whole number has the
/// type `int`: `std::invalid_argument`, naming it, when that type cannot hold it.
std::string cifras_de_int(std::string cifras);

}  // namespace vardelo::forjasesor::nucleo
