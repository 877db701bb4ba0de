// A small blocking HTTP/1.1 + HTTP/2 client over libcurl, one handle per call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quorvanta::platform::http {

struct Header {
  std::string name;
  std::string value;
};

struct Request {
  std::string method = "GET";
  std::string url;
  std::vector<Header> headers;  // sent as given, in order
  std::string body;             // raw bytes; sent whenever non-empty or the method carries one
  long connect_timeout_ms = 5000;
  long timeout_ms = 0;             // bound on the whole exchange; 0 means none
  long low_speed_limit_s = 30;     // give up when the peer sends nothing for this long
  std::size_t max_body_bytes = 0;  // 0 means unlimited
  bool https_only = false;
  std::string user_agent;  // empty: no User-Agent header of our own
};

struct Response {
  unsigned status = 0;
  std::vector<Header> headers;  // as received, in order, repeated names kept
  std::string body;             // raw bytes
};

// The response, or the client's own error text.
struct Result {
  std::optional<Response> response;
  std::string error;
};

Result perform(const Request& request);

}  // namespace quorvanta::platform::http
