#include "platform/navigation_policy.h"

#include <optional>
#include <string>

#include "text/ascii.h"

namespace quorvanta::platform::navigation {

namespace {

bool is_alpha(char c) { return text::ascii_lower(c) >= 'a' && text::ascii_lower(c) <= 'z'; }

// The scheme of `uri` in lower case; empty when it has none.
std::string scheme_of(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0 || !is_alpha(uri[0])) return "";
  std::string scheme;
  for (const char c : uri.substr(0, colon)) {
    if (!is_alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return "";
    scheme += text::ascii_lower(c);
  }
  return scheme;
}

struct Parts {
  std::string scheme;
  // Between "//" and the path, the query or the fragment; a backslash ends nothing, so a host
  // written with one never passes for ours.
  std::string_view authority;
};

std::optional<Parts> split(std::string_view uri, bool inner = false) {
  std::string scheme = scheme_of(uri);
  if (scheme.empty()) return std::nullopt;
  std::string_view rest = uri.substr(scheme.size() + 1);
  if (scheme == "blob") return inner ? std::nullopt : split(rest, true);
  if (rest.substr(0, 2) != "//") return std::nullopt;
  rest.remove_prefix(2);
  return Parts{std::move(scheme), rest.substr(0, rest.find_first_of("/?#"))};
}

}  // namespace

bool same_origin(std::string_view uri, std::string_view origin) {
  const auto a = split(uri);
  const auto b = split(origin);
  if (!a || !b || a->scheme != b->scheme) return false;
  // Both sides are a bare host: user information or a port, even an empty one, is another origin.
  if (a->authority.empty() || a->authority.find_first_of("@:") != std::string_view::npos) return false;
  return text::ascii_iequals(a->authority, b->authority);
}

bool launchable(std::string_view uri) {
  for (const char c : uri) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  const std::string scheme = scheme_of(uri);
  if (scheme == "mailto") return true;
  if (scheme != "http" && scheme != "https") return false;
  const auto parts = split(uri);
  return parts && !parts->authority.empty();
}

Action for_navigation(std::string_view uri, std::string_view origin, bool user_gesture) {
  if (same_origin(uri, origin)) return Action::kLoad;
  const std::string scheme = scheme_of(uri);
  if (scheme == "data") return Action::kLoad;
  if (!launchable(uri)) return Action::kRefuse;
  if (user_gesture) return Action::kLaunch;
  return scheme == "mailto" ? Action::kRefuse : Action::kLoad;
}

Action for_new_window(std::string_view uri, std::string_view origin) {
  if (same_origin(uri, origin)) return Action::kRefuse;
  return launchable(uri) ? Action::kLaunch : Action::kRefuse;
}

Action for_top_response(std::string_view uri, std::string_view origin) {
  // A blob: of the page origin would run whatever the page put in it with the page's storage and
  // bridge; it may load in a frame or be downloaded, never become the page.
  if (scheme_of(uri) == "blob") return Action::kRefuse;
  return same_origin(uri, origin) ? Action::kLoad : Action::kRefuse;
}

}  // namespace quorvanta::platform::navigation
