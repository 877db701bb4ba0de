// The release manifest at the update endpoint.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/updater/expected.h"
#include "platform/updater/release_date.h"
#include "platform/updater/semver.h"

namespace quorvanta::platform::updater {

// The entry the program installs from.
inline constexpr std::string_view kPlatformKey = "windows-x86_64";

struct Download {
  std::string url;
  std::string signature;  // Base64 of the minisign signature file
};

struct Manifest {
  std::string version_text;  // as the manifest writes it
  Version version;
  std::optional<std::string> notes;
  std::optional<ReleaseDate> pub_date;
  nlohmann::ordered_json platforms;  // null when the manifest gives `url` and `signature` directly
  std::optional<Download> direct;    // those two, when there is no `platforms`
  nlohmann::ordered_json raw;        // the whole manifest, for the page API
};

// Reads the body of a 2xx answer; the error is the reader's text.
Expected<Manifest> parse_manifest(std::string_view body);

// The download for `key`; fails naming the key when `platforms` lacks it.
Expected<Download> select_download(const Manifest& manifest, std::string_view key = kPlatformKey);

}  // namespace quorvanta::platform::updater
