// The scripts injected into every top document of the page origin before any page script, in order.
#pragma once

#include <string_view>
#include <vector>

namespace quorvanta::platform {

// The bridge script carries the placeholder __QUORVANTA_INVOKE_KEY__ for the run's key.
std::vector<std::string_view> page_scripts();

}  // namespace quorvanta::platform
