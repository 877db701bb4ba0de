// The end of a run that cannot go on.
#pragma once

#include <string>

namespace quorvanta::platform {

// Writes `line` to standard error and ends the process with status 101, running no exit handlers.
[[noreturn]] void fatal(const std::string& line);

}  // namespace quorvanta::platform
