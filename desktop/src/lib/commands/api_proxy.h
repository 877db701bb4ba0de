// `desktop_api_request`: the page's REST calls, tried against the API servers in order.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "lib/commands/outcome.h"

namespace quorvanta::commands {

struct DesktopApiRequest {
  std::string method;
  std::string url;
  std::map<std::string, std::string> headers;
  std::optional<std::string> body;
  // "base64": `body` carries the Base64 of the raw request bytes.
  std::optional<std::string> body_encoding;
  // "base64": the answer's `body` is the Base64 of the raw response bytes.
  std::optional<std::string> response_encoding;
};

// Blocking; runs on a worker thread. Success value: `DesktopApiResponse`.
Outcome desktop_api_request(const DesktopApiRequest& request);

}  // namespace quorvanta::commands
