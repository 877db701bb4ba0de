// The installer command lines ("passive" install mode), as the Windows shell would be given them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvanta::platform::updater {

struct CommandLine {
  std::string program;
  std::vector<std::string> args;   // each exactly as it appears in the command line, quotes included
  std::string parameters() const;  // the args joined with single blanks
};

// One argument quoted so that the Windows argument splitter gives it back unchanged.
std::string quote_windows_arg(std::string_view arg);

// `program_args`: the running program's arguments after the executable's path.
CommandLine nsis_command_line(const std::string& installer, const std::vector<std::string>& program_args);

// `system_root`: the SYSTEMROOT environment variable, if set.
CommandLine msi_command_line(const std::string& package, const std::vector<std::string>& program_args,
                             const std::optional<std::string>& system_root);

}  // namespace quorvanta::platform::updater
