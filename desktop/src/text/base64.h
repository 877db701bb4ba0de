// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvanta::text {

std::string base64_encode(std::string_view bytes);

// The bytes, or nothing when `text` is not padded standard Base64 in its one canonical form
// (no white space, zero bits after the last byte).
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace quorvanta::text
