// The page origin's scheme: every request on it is answered by the serve callback `run` hands us.
#pragma once

#include <functional>
#include <string>
#include <string_view>

typedef struct _WebKitWebContext WebKitWebContext;

namespace quorvanta::platform {

struct Served {
  unsigned status = 200;
  std::string content_type;
  std::string body;
};

// `url` is the request URL (origin, path, query, fragment).
using ServeAsset = std::function<Served(std::string_view url)>;

// Registers the scheme of `origin` on the profile; answers carry `origin` as the one allowed origin.
void register_asset_scheme(WebKitWebContext* profile, const std::string& origin, ServeAsset serve);

}  // namespace quorvanta::platform
