// Starting the written installer, and the arguments the running program was started with.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/updater/command_line.h"

namespace quorvanta::platform::updater {

// Empty when the installer was started; otherwise the operating system's error text.
using Launch = std::function<std::optional<std::string>(const CommandLine&)>;

// posix_spawn of the command line's program, detached in a session of its own. A test build
// that names a launcher spawns it instead, with the program and the arguments after it.
std::optional<std::string> spawn_installer(const CommandLine& line, std::string_view test_launcher = {});

// The running program's arguments, its executable's path left out.
std::vector<std::string> running_program_args();

}  // namespace quorvanta::platform::updater
