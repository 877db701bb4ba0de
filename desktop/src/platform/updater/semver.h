// Semantic versions (semver.org 2.0.0): parsing and precedence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvanta::platform::updater {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre;  // dot-separated pre-release identifiers
  std::string build;             // kept, but never part of precedence
};

// Strict: no leading "v", no leading zeros in numbers, no empty identifiers.
std::optional<Version> parse_version(std::string_view text);

// <0, 0 or >0 by SemVer precedence; build metadata is ignored.
int compare(const Version& a, const Version& b);

}  // namespace quorvanta::platform::updater
