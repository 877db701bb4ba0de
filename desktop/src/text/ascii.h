// ASCII letter case, as protocols define it: only A-Z and a-z change, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace quorvanta::text {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::string ascii_lowered(std::string_view s);

bool ascii_iequals(std::string_view a, std::string_view b);
bool ascii_istarts_with(std::string_view text, std::string_view prefix);
bool ascii_iends_with(std::string_view text, std::string_view suffix);

}  // namespace quorvanta::text
