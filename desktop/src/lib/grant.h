// The built-in commands the page of the window `main` may call, generated from capabilities/.
#pragma once

#include <span>
#include <string_view>

namespace quorvanta::grant {

// Sorted full names, "plugin:<module>|<command>".
std::span<const std::string_view> granted_commands();
// Window labels the grant applies to.
std::span<const std::string_view> granted_windows();

bool allows(std::string_view window_label, std::string_view command);

}  // namespace quorvanta::grant
