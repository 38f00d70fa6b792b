#pragma once

#include <functional>

namespace vardelo {

/// Long native work calls it now and then. It may throw to give up, which is how Ctrl-C gets through.
using Respiro = std::function<void()>;

}  // namespace vardelo
