// Which of the program's windows a screenshot is taken of.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/capture.h"

namespace quorvanta::commands {

// A window that can be captured: on screen, typed, not an untitled popup or tool window,
// and with a non-empty client area.
bool is_capturable(const platform::ToplevelInfo& window);

// Among the capturable windows, in list order: the first whose title contains `product_name`
// or `label`, or whose own label is `label`; failing that, the first one. Nothing when none is
// capturable. The tests are exact and case-sensitive.
std::optional<std::size_t> choose_capture_target(const std::vector<platform::ToplevelInfo>& windows,
                                                 std::string_view product_name, std::string_view label);

}  // namespace quorvanta::commands
