/*
 * Builds the argument strings for the two installer kinds, with the running program's own
 * arguments forwarded. Both builders quote those through quote_windows_arg, and the MSI one then
 * doubles each quote because the result sits inside a quoted property value. parameters() only
 * joins the pieces, so anything needing quotes must have them before it enters args.
 */
#include "platform/updater/command_line.h"

namespace quorvanta::platform::updater {

std::string CommandLine::parameters() const {
  std::string out;
  for (const auto& a : args) {
    if (!out.empty()) out += ' ';
    out += a;
  }
  return out;
}

std::string quote_windows_arg(std::string_view arg) {
  // Backslashes are literal except right before a quote, where they escape in pairs.
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // For a\"b the one pending backslash becomes 1 * 2 + 1 = 3 ahead of the quote; for a\b it
    // stays single.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    out += c;
    backslashes = 0;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

CommandLine nsis_command_line(const std::string& installer, const std::vector<std::string>& program_args) {
  CommandLine line{installer, {"/P", "/UPDATE", "/R", "/ARGS"}};
  for (const auto& a : program_args) line.args.push_back(quote_windows_arg(a));
  return line;
}

CommandLine msi_command_line(const std::string& package, const std::vector<std::string>& program_args,
                             const std::optional<std::string>& system_root) {
  std::string msiexec = system_root ? *system_root + "\\System32\\msiexec.exe" : "msiexec.exe";
  // Inside a quoted MSI property value a quote is written twice.
  std::string forwarded;
  for (const auto& a : program_args) {
    if (!forwarded.empty()) forwarded += ' ';
    for (char c : quote_windows_arg(a)) {
      forwarded += c;
      // The argument x y arrives as "x y" and is forwarded as ""x y"".
      if (c == '"') forwarded += '"';
    }
  }
  return CommandLine{msiexec,
                     {"/i", quote_windows_arg(package), "/passive", "/promptrestart", "AUTOLAUNCHAPP=True",
                      "LAUNCHAPPARGS=\"" + forwarded + "\""}};
}

}  // namespace quorvanta::platform::updater
