// Reading and writing UTF-8. Ill-formed input follows the browsers' decoder: each maximal
// ill-formed subpart counts as one U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvanta::text {

inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Appends the UTF-8 form of `cp` (a scalar value).
void append_utf8(std::string& out, char32_t cp);

// The code point starting at `i`, which moves past it; U+FFFD for an ill-formed subpart,
// which `i` then moves past. `i` must be below `s.size()`.
char32_t read_code_point(std::string_view s, std::size_t& i);

// Length of the leading run of ASCII bytes.
std::size_t ascii_prefix(std::string_view s);

// Length of the well-formed UTF-8 prefix.
std::size_t valid_utf8_prefix(std::string_view s);

// True when `bytes` is well-formed UTF-8.
bool is_utf8(std::string_view bytes);

// `bytes` with each maximal ill-formed subpart replaced by U+FFFD; a byte-order mark stays.
std::string to_valid_utf8(std::string bytes);

}  // namespace quorvanta::text
