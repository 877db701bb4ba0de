// ASCII letter case, as protocols define it: only A-Z and a-z change, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace quorvanta::text {

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The white space of web text: space, tab, line feed, form feed, carriage return.
constexpr bool is_ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
std::string_view trim_ascii_space(std::string_view s);

std::string ascii_lowered(std::string_view s);

bool ascii_iequals(std::string_view a, std::string_view b);
bool ascii_istarts_with(std::string_view text, std::string_view prefix);
bool ascii_iends_with(std::string_view text, std::string_view suffix);

}  // namespace quorvanta::text
