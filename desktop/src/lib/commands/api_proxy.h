// `desktop_api_request`: the page's REST calls, tried against the API servers in order.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/commands/outcome.h"
#include "platform/http_client.h"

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

struct ApiProxySettings {
  std::vector<std::string> servers;  // origins without a trailing slash, tried in this order
  long connect_timeout_ms = 5000;    // a dead server must not hold every request for long
  long stall_timeout_s = 30;         // a server that stops sending for this long has failed
  long attempt_timeout_ms = 10 * 60 * 1000;
  std::size_t max_body_bytes = std::size_t(256) << 20;
};

// The build's servers (beta, production, local) and the default waits.
ApiProxySettings default_api_proxy_settings();

// Returns at once; `done` gets the outcome exactly once, on the transfer loop's thread (or at once,
// on the caller's, for arguments that fail). Success value: `DesktopApiResponse`. A cancelled
// `scope` ends the call with a failure and sends nothing further.
void desktop_api_request(const DesktopApiRequest& request, std::function<void(Outcome)> done,
                         std::shared_ptr<platform::http::Scope> scope = nullptr);
void desktop_api_request(const DesktopApiRequest& request, const ApiProxySettings& settings,
                         std::function<void(Outcome)> done, std::shared_ptr<platform::http::Scope> scope = nullptr);

// Blocking: waits for the outcome.
Outcome desktop_api_request(const DesktopApiRequest& request, const ApiProxySettings& settings);

}  // namespace quorvanta::commands
