// The screenshot as the page receives it.
#pragma once

#include <string>
#include <string_view>

namespace quorvanta::commands {

inline constexpr std::string_view kPngDataUrlPrefix = "data:image/png;base64,";

// "data:image/png;base64," and the standard, padded Base64 of `png`, on one line.
std::string png_data_url(std::string_view png);

}  // namespace quorvanta::commands
