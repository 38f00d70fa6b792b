// The binding library, as every shell sees it. This header is precompiled.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vardelo {

namespace py = pybind11;
using namespace py::literals;

/// A module by name: the host's, a sibling, the standard library's or the caller's own. Asked for
/// at each use and never kept, because the application may replace what it holds.
inline py::module_ modulo(const char* nombre) {
    return py::module_::import(nombre);
}

}  // namespace vardelo
