// A small HTTP/1.1 + HTTP/2 client over libcurl: blocking, or on one event-driven transfer loop.
//
// TLS is verified against the system's CA store; proxies come from the usual
// environment variables; redirects are followed (at most 10, http and https only, never from
// https to http; the session, cookie and organization headers stay with the first origin, and
// a redirect that would carry the body to another origin is answered as it is).
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvanta::platform::http {

struct Header {
  std::string name;
  std::string value;
};

struct Request {
  std::string method = "GET";
  std::string url;
  std::vector<Header> headers;   // sent as given, in order; an empty value is sent empty
  std::string body;              // raw bytes; sent whenever non-empty, whatever the method
  bool send_empty_body = false;  // an empty `body` is sent too, as "Content-Length: 0"
  long connect_timeout_ms = 5000;
  long timeout_ms = 0;             // bound on the whole exchange; 0 means none
  long low_speed_limit_s = 30;     // give up when the peer sends nothing for this long; 0 means never
  std::size_t max_body_bytes = 0;  // 0 means unlimited; a longer body is an error
  bool https_only = false;         // refuse plain http, redirects included
  std::string user_agent;          // empty: no User-Agent header of our own
};

struct Response {
  unsigned status = 0;
  std::vector<Header> headers;  // of the final answer, as received, in order, repeated names kept
  std::string body;             // raw bytes, content coding (gzip, br, ...) already removed
};

// The response, or the client's own error text.
struct Result {
  std::optional<Response> response;  // set only when the whole exchange succeeded
  std::string error;
  // When the failure came after the final answer's status line and headers had
  // arrived (a body cut short, too long or stalled): that answer, with an empty body.
  std::optional<Response> head;
  // On failure: false only when no byte of the request can have been sent (name not resolved,
  // refused, connect time-out, a TLS handshake that failed), so it cannot have reached a server.
  bool may_have_arrived = false;
  // Ended by its scope's `cancel`, not by the server.
  bool cancelled = false;
};

// Transfers started under one scope end together: the page that asked for them went away.
class Scope {
 public:
  // Ends every transfer of this scope still running; one started later ends at once.
  void cancel();
  bool cancelled() const { return cancelled_.load(); }

 private:
  std::atomic<bool> cancelled_{false};
};

// Starts `request` on the program's one transfer loop (a thread of its own, started at the first
// transfer) and returns at once: any number run side by side, none waits behind another. `done`
// gets the result exactly once, on the loop's thread, and must not block. Redirects are followed
// as `Client::perform` follows them; each transfer has connections of its own.
void start(Request request, std::function<void(Result)> done, std::shared_ptr<Scope> scope = nullptr);

// One client: its requests share connections and name lookups, nothing outlives it.
// Not for use by two threads at once.
class Client {
 public:
  // Null, with `error` set, when the client cannot be created.
  static std::unique_ptr<Client> create(std::string& error);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  Result perform(const Request& request);

 private:
  explicit Client(void* handle) : handle_(handle) {}
  void* handle_;
};

// A request on a client of its own.
Result perform(const Request& request);

// The request a redirect answer (`status`, to the absolute `location`) leads to, or why it is
// refused: never from https to http; another origin gets none of the session, cookie or
// organization headers; 303, and 301/302 after a POST, become a GET without the body.
std::variant<Request, std::string> follow(const Request& current, unsigned status, const std::string& location);

}  // namespace quorvanta::platform::http
