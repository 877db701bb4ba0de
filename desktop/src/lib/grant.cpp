/*
 * Allows a call only when both window label and command are listed.
 */
#include "lib/grant.h"

#include <algorithm>

namespace quorvanta::grant {

bool allows(std::string_view window_label, std::string_view command) {
  auto windows = granted_windows();
  if (std::find(windows.begin(), windows.end(), window_label) == windows.end()) return false;
  auto commands = granted_commands();
  // Needs the list sorted, or a listed command may be missed.
  return std::binary_search(commands.begin(), commands.end(), command);
}

}  // namespace quorvanta::grant
