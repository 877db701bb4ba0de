// The charset of a Content-Type value, and a response body decoded by it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvanta::text {

// The value of the `charset` parameter of a Content-Type value, unquoted; nothing when absent.
std::optional<std::string> charset_parameter(std::string_view content_type);

// Decodes a response body by the charset of its Content-Type; a missing or unknown label
// means UTF-8.
std::string decode_body(std::string bytes, std::string_view content_type);

}  // namespace quorvanta::text
