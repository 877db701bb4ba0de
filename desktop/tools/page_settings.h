// Build settings written into the page shell when it is embedded: the vendor tags' identifiers and
// addresses and the flag pictures' address, so one web build serves every release configuration.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvanta::page_settings {

// Dotted paths into the shell's settings block ("analytics.id") with their values, in file order.
using Settings = std::vector<std::pair<std::string, std::string>>;

// Reads "path=value" lines (the value runs to the end of the line, empty lines are skipped).
// Throws std::invalid_argument on a line without "=" or a path given twice.
Settings parse(std::string_view text);

// The shell with its settings block holding `settings` and, when a tag is set, its fallbacks for
// pages without scripts. Throws std::invalid_argument on a value that is not a plain identifier
// (paths ending in ".id") or an https address, or on a shell without its settings block.
std::string fill(std::string_view html, const Settings& settings);

}  // namespace quorvanta::page_settings
