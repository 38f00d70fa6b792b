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

// A module that cannot load fails with the error that stopped it, as the interpreter's own modules
// do: `ModuleNotFoundError` for a missing host module, `AttributeError` for a missing folder. The
// binding library would raise `ImportError` instead, with that error only as its cause. Every
// `PYBIND11_MODULE` sees this, as the precompiled header of every shell.
#undef PYBIND11_CATCH_INIT_EXCEPTIONS
#define PYBIND11_CATCH_INIT_EXCEPTIONS                  \
    catch (...) {                                       \
        ::pybind11::detail::try_translate_exceptions(); \
    }

namespace vardelo {

namespace py = pybind11;
using namespace py::literals;

/// A module by name: the host's, a sibling, the standard library's or the caller's own. Asked for
/// at each use and never kept, because the application may replace what it holds.
inline py::module_ modulo(const char* nombre) {
    return py::module_::import(nombre);
}

}  // namespace vardelo
