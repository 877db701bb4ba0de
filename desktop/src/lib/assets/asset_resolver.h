// Answers the web view's requests on the page origin from the embedded asset table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/assets/asset_table.h"
#include "platform/asset_scheme.h"

namespace quorvanta::assets {

// Status 200, or 500 when even the page shell cannot be produced.
using Served = platform::Served;

// `url` is the request URL (origin, path, query, fragment); every path of the origin resolves.
Served serve(const Table& table, std::string_view url);

// The name the request asks for: query/fragment cut, origin removed, one final "/" dropped,
// percent-decoded (bad UTF-8 becomes U+FFFD), leading "/" removed; "index.html" when empty.
std::string requested_name(std::string_view url);

// The exact-key lookup: the decompressed bytes, or nothing when absent or not fully decodable.
std::optional<std::string> load(const Table& table, std::string_view key);

// The key for a candidate name: "/" + its components, "\" also separating, empty ones dropped.
std::string key_for(std::string_view name);

// Content type from the served bytes' signature, else from the requested name's extension.
std::string content_type(std::string_view name, std::string_view bytes);

}  // namespace quorvanta::assets
