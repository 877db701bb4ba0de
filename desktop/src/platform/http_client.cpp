#include "platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>
#include <variant>

namespace quorvanta::platform::http {
namespace {

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string_view trim_ows(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// What the callbacks collect during one transfer.
struct Exchange {
  std::size_t max_body = 0;
  bool head_only = false;  // HEAD: a Content-Length announces what a GET would get
  bool body_too_long = false;
  unsigned status = 0;         // of the latest status line
  bool head_complete = false;  // the latest answer's header block has ended
  bool has_location = false;
  bool body_started = false;  // header lines after the body are trailers, not headers
  std::vector<Header> headers;
  std::string body;
};

// The body as sent is the body as read only without a content coding.
bool announced_too_long(const Exchange& ex) {
  if (!ex.max_body || ex.head_only || ex.status == 204 || ex.status == 304) return false;
  if (ex.status >= 300 && ex.status < 400 && ex.has_location) return false;  // followed, not read
  std::optional<unsigned long long> length;
  for (const auto& h : ex.headers) {
    if (iequals(h.name, "content-encoding") && !iequals(h.value, "identity")) return false;
    if (!iequals(h.name, "content-length") || h.value.empty()) continue;
    unsigned long long value = 0;
    for (char c : h.value) {
      if (c < '0' || c > '9') return false;
      // Past 2^60 it is over any bound anyway.
      value = std::min(value * 10 + unsigned(c - '0'), 1ull << 60);
    }
    length = value;
  }
  return length && *length > ex.max_body;
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& ex = *static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    // A new answer (after an interim 1xx or a followed redirect): start over.
    ex.headers.clear();
    ex.body.clear();
    ex.head_complete = false;
    ex.has_location = false;
    ex.body_started = false;
    ex.status = 0;
    std::size_t sp = line.find(' ');
    if (sp != std::string_view::npos) {
      unsigned code = 0;
      for (std::size_t i = sp + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        code = code * 10 + unsigned(line[i] - '0');
      ex.status = code;
    }
    return n;
  }
  if (ex.body_started) return n;
  std::string_view content = trim_ows(line);
  if (content.empty()) {
    if (ex.status >= 200) ex.head_complete = true;
    // A body announced longer than the bound is refused before any of it is read.
    if (ex.head_complete && announced_too_long(ex)) {
      ex.body_too_long = true;
      return 0;
    }
    return n;
  }
  if ((line.front() == ' ' || line.front() == '\t') && !ex.headers.empty()) {
    // Obsolete line folding: the line continues the previous value.
    auto& value = ex.headers.back().value;
    if (!value.empty()) value += ' ';
    value += content;
    return n;
  }
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  Header h{std::string(line.substr(0, colon)), std::string(trim_ows(line.substr(colon + 1)))};
  if (iequals(h.name, "location")) ex.has_location = true;
  ex.headers.push_back(std::move(h));
  return n;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& ex = *static_cast<Exchange*>(user);
  const std::size_t n = size * count;
  ex.body_started = true;
  if (ex.max_body && ex.body.size() + n > ex.max_body) {
    ex.body_too_long = true;
    return 0;  // aborts the transfer
  }
  ex.body.append(data, n);
  return n;
}

bool has_line_break(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

struct SlistDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

std::unique_ptr<Client> Client::create(std::string& error) {
  global_init();
  CURL* handle = curl_easy_init();
  if (!handle) {
    error = "could not create the HTTP client";
    return nullptr;
  }
  return std::unique_ptr<Client>(new Client(handle));
}

Client::~Client() { curl_easy_cleanup(static_cast<CURL*>(handle_)); }

namespace {

// One exchange, redirects not followed: `next` is where a redirect answer points.
struct Hop {
  Result result;
  std::optional<std::string> next;
  unsigned status = 0;
};

Hop perform_once(void* handle, const Request& request) {
  CURL* curl = static_cast<CURL*>(handle);
  Hop hop;
  Result& result = hop.result;
  // Keeps the connection and name caches of earlier requests, drops their options.
  curl_easy_reset(curl);

  for (unsigned char c : request.url) {
    if (c <= 0x20 || c == 0x7F) {
      result.error = "URL contains a space or a control character";
      return hop;
    }
  }
  for (const auto& h : request.headers) {
    if (h.name.empty() || has_line_break(h.name) || has_line_break(h.value) || h.name.find(':') != std::string::npos) {
      result.error = "invalid request header: " + h.name;
      return hop;
    }
  }

  std::unique_ptr<curl_slist, SlistDeleter> list;
  auto add = [&](const std::string& line) {
    curl_slist* next = curl_slist_append(list.get(), line.c_str());
    if (next) {
      (void)list.release();
      list.reset(next);
    }
    return next != nullptr;
  };
  bool has_content_type = false, has_expect = false;
  for (const auto& h : request.headers) {
    has_content_type = has_content_type || iequals(h.name, "content-type");
    has_expect = has_expect || iequals(h.name, "expect");
    // "name;" is how libcurl is told to send a header with an empty value.
    if (!add(h.value.empty() ? h.name + ";" : h.name + ": " + h.value)) {
      result.error = "out of memory";
      return hop;
    }
  }
  // libcurl would add a form content type and "Expect: 100-continue" to bodies; we add nothing.
  if (!has_content_type) add("Content-Type:");
  if (!has_expect) add("Expect:");

  char errbuf[CURL_ERROR_SIZE];
  errbuf[0] = '\0';
  Exchange ex;
  ex.max_body = request.max_body_bytes;
  ex.head_only = request.method == "HEAD";

  const char* protocols = request.https_only ? "https" : "http,https";
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  // Redirects are followed by `perform`, which decides what the next server gets.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_2TLS));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connect_timeout_ms);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeout_ms);
  if (request.low_speed_limit_s > 0) {
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.low_speed_limit_s);
  }
  if (!request.user_agent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.user_agent.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list.get());
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &ex);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ex);

  const std::string& method = request.method;
  if (method == "HEAD") {
    // An answer to HEAD has no body to wait for; a body of ours would be meaningless.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (!request.body.empty() || request.send_empty_body || method == "POST" || method == "PUT" ||
             method == "PATCH") {
    // Methods that carry content always say how long it is, "Content-Length: 0" included.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    if (method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  }

  CURLcode code = curl_easy_perform(curl);
  // The handle outlives this call: leave no pointer into this frame behind.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);

  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    hop.status = unsigned(status);
    const char* location = nullptr;
    if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308) &&
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
      hop.next = location;
    }
    result.response = Response{unsigned(status), std::move(ex.headers), std::move(ex.body)};
    return hop;
  }

  // Name not resolved, connection refused or not made in time, or a TLS handshake that failed:
  // not one byte of the request was sent.
  curl_off_t connected_after = 0, secured_after = 0;
  curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected_after);
  curl_easy_getinfo(curl, CURLINFO_APPCONNECT_TIME_T, &secured_after);
  const bool handshake_failed =
      (code == CURLE_SSL_CONNECT_ERROR || code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CERTPROBLEM ||
       code == CURLE_SSL_CIPHER || code == CURLE_SSL_ISSUER_ERROR || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH ||
       code == CURLE_SSL_INVALIDCERTSTATUS) &&
      secured_after == 0 && ex.status == 0;
  const bool never_connected = code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY ||
                               code == CURLE_COULDNT_CONNECT || handshake_failed ||
                               (code == CURLE_OPERATION_TIMEDOUT && connected_after == 0 && ex.status == 0);
  result.may_have_arrived = !never_connected;

  if (ex.body_too_long) {
    result.error = "response body exceeds " + std::to_string(request.max_body_bytes) + " bytes";
  } else {
    result.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(code));
  }
  const bool followed = ex.status >= 300 && ex.status < 400 && ex.has_location;
  if (ex.head_complete && !followed) result.head = Response{ex.status, std::move(ex.headers), {}};
  return hop;
}

constexpr int kMaxRedirects = 10;

bool starts_with_ci(std::string_view text, std::string_view lower_prefix) {
  return text.size() >= lower_prefix.size() && iequals(text.substr(0, lower_prefix.size()), lower_prefix);
}

// "scheme://authority" in lower case: where credentials were meant to go.
std::string origin_of(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return "";
  const std::size_t end = url.find_first_of("/?#", scheme_end + 3);
  std::string origin(url.substr(0, end));
  for (char& c : origin) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  return origin;
}

// The session and the organization belong to the server they were given for.
bool is_credential(std::string_view name) {
  for (std::string_view n : {"authorization", "proxy-authorization", "cookie", "x-csrf-token", "x-organization-id"})
    if (iequals(name, n)) return true;
  return false;
}

bool is_body_header(std::string_view name) {
  for (std::string_view n : {"content-type", "content-encoding", "content-language", "content-location"})
    if (iequals(name, n)) return true;
  return false;
}

bool carries_body_elsewhere(const Request& current, const Request& next) {
  return !next.body.empty() && origin_of(next.url) != origin_of(current.url);
}

}  // namespace

std::variant<Request, std::string> follow(const Request& current, unsigned status, const std::string& location) {
  if (starts_with_ci(current.url, "https://") && !starts_with_ci(location, "https://")) {
    return "refused a redirect from https to " + location.substr(0, std::min(location.find(':'), std::size_t{16}));
  }
  Request next = current;
  next.url = location;
  if (origin_of(location) != origin_of(current.url)) {
    std::erase_if(next.headers, [](const Header& h) { return is_credential(h.name); });
  }
  // As browsers do: 303 asks for a GET, and so do 301 and 302 after a POST.
  if ((status == 303 && current.method != "HEAD") || ((status == 301 || status == 302) && current.method == "POST")) {
    next.method = "GET";
    next.body.clear();
    next.send_empty_body = false;
    std::erase_if(next.headers, [](const Header& h) { return is_body_header(h.name); });
  }
  return next;
}

Result Client::perform(const Request& request) {
  Request current = request;
  for (int redirects = 0;; ++redirects) {
    Hop hop = perform_once(handle_, current);
    // After a redirect the first server already had the request.
    if (redirects > 0) hop.result.may_have_arrived = true;
    if (!hop.next) return std::move(hop.result);
    Result refused;
    refused.may_have_arrived = true;
    if (redirects == kMaxRedirects) {
      refused.error = "Maximum (" + std::to_string(kMaxRedirects) + ") redirects followed";
      return refused;
    }
    auto next = follow(current, hop.status, *hop.next);
    if (auto* reason = std::get_if<std::string>(&next)) {
      refused.error = std::move(*reason);
      return refused;
    }
    // A body (a password, a refresh token) is never sent on to another origin: the redirect
    // answer is the caller's to judge.
    if (carries_body_elsewhere(current, std::get<Request>(next))) return std::move(hop.result);
    current = std::move(std::get<Request>(next));
  }
}

Result perform(const Request& request) {
  std::string error;
  auto client = Client::create(error);
  if (!client) return Result{std::nullopt, error, std::nullopt};
  return client->perform(request);
}

}  // namespace quorvanta::platform::http
