#include "platform/http_client.h"

#include <curl/curl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <variant>

#include "text/ascii.h"

namespace quorvanta::platform::http {
namespace {

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view trim_ows(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// What the callbacks collect during one transfer.
struct Received {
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
bool announced_too_long(const Received& ex) {
  if (!ex.max_body || ex.head_only || ex.status == 204 || ex.status == 304) return false;
  if (ex.status >= 300 && ex.status < 400 && ex.has_location) return false;  // followed, not read
  std::optional<unsigned long long> length;
  for (const auto& h : ex.headers) {
    if (text::ascii_iequals(h.name, "content-encoding") && !text::ascii_iequals(h.value, "identity")) return false;
    if (!text::ascii_iequals(h.name, "content-length") || h.value.empty()) continue;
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
  auto& ex = *static_cast<Received*>(user);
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
  if (text::ascii_iequals(h.name, "location")) ex.has_location = true;
  ex.headers.push_back(std::move(h));
  return n;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& ex = *static_cast<Received*>(user);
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

// What one exchange holds while it runs; its handle's options point into it.
struct Exchange {
  Exchange() { errbuf[0] = '\0'; }
  Received in;
  std::unique_ptr<curl_slist, SlistDeleter> list;
  char errbuf[CURL_ERROR_SIZE];
};

// Sets up `curl` (reset first) for `request`; the error text when the request must not be sent.
std::optional<std::string> prepare(CURL* curl, const Request& request, Exchange& ex) {
  // Keeps the connection and name caches of earlier requests, drops their options.
  curl_easy_reset(curl);
  ex.list.reset();
  ex.errbuf[0] = '\0';
  ex.in = Received{};

  for (unsigned char c : request.url) {
    if (c <= 0x20 || c == 0x7F) return "URL contains a space or a control character";
  }
  for (const auto& h : request.headers) {
    if (h.name.empty() || has_line_break(h.name) || has_line_break(h.value) || h.name.find(':') != std::string::npos)
      return "invalid request header: " + h.name;
  }

  auto add = [&](const std::string& line) {
    curl_slist* next = curl_slist_append(ex.list.get(), line.c_str());
    if (next) {
      (void)ex.list.release();
      ex.list.reset(next);
    }
    return next != nullptr;
  };
  bool has_content_type = false, has_expect = false;
  for (const auto& h : request.headers) {
    has_content_type = has_content_type || text::ascii_iequals(h.name, "content-type");
    has_expect = has_expect || text::ascii_iequals(h.name, "expect");
    // "name;" is how libcurl is told to send a header with an empty value.
    if (!add(h.value.empty() ? h.name + ";" : h.name + ": " + h.value)) return "out of memory";
  }
  // libcurl would add a form content type and "Expect: 100-continue" to bodies; we add nothing.
  if (!has_content_type) add("Content-Type:");
  if (!has_expect) add("Expect:");

  ex.in.max_body = request.max_body_bytes;
  ex.in.head_only = request.method == "HEAD";

  const char* protocols = request.https_only ? "https" : "http,https";
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, ex.errbuf);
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
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, ex.list.get());
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &ex.in);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ex.in);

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
  return std::nullopt;
}

// The hop a finished exchange of `curl` (prepared for `request`) gives.
Hop conclude(CURL* curl, CURLcode code, const Request& request, Exchange& ex) {
  Hop hop;
  Result& result = hop.result;
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    hop.status = unsigned(status);
    const char* location = nullptr;
    if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308) &&
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
      hop.next = location;
    }
    result.response = Response{unsigned(status), std::move(ex.in.headers), std::move(ex.in.body)};
    return hop;
  }

  // Name not resolved, connection refused or not made in time, or a TLS handshake that failed:
  // not one byte of the request was sent.
  curl_off_t connected_after = 0, secured_after = 0;
  curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected_after);
  curl_easy_getinfo(curl, CURLINFO_APPCONNECT_TIME_T, &secured_after);
  const Received& in = ex.in;
  const bool handshake_failed =
      (code == CURLE_SSL_CONNECT_ERROR || code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CERTPROBLEM ||
       code == CURLE_SSL_CIPHER || code == CURLE_SSL_ISSUER_ERROR || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH ||
       code == CURLE_SSL_INVALIDCERTSTATUS) &&
      secured_after == 0 && in.status == 0;
  const bool never_connected = code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY ||
                               code == CURLE_COULDNT_CONNECT || handshake_failed ||
                               (code == CURLE_OPERATION_TIMEDOUT && connected_after == 0 && in.status == 0);
  result.may_have_arrived = !never_connected;

  if (in.body_too_long) {
    result.error = "response body exceeds " + std::to_string(request.max_body_bytes) + " bytes";
  } else {
    result.error = ex.errbuf[0] ? std::string(ex.errbuf) : std::string(curl_easy_strerror(code));
  }
  const bool followed = in.status >= 300 && in.status < 400 && in.has_location;
  if (in.head_complete && !followed) result.head = Response{in.status, std::move(ex.in.headers), {}};
  return hop;
}

Hop perform_once(void* handle, const Request& request) {
  CURL* curl = static_cast<CURL*>(handle);
  Exchange ex;
  if (auto refused = prepare(curl, request, ex)) {
    Hop hop;
    hop.result.error = std::move(*refused);
    return hop;
  }
  CURLcode code = curl_easy_perform(curl);
  // The handle outlives this call: leave no pointer into this frame behind.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  return conclude(curl, code, request, ex);
}

constexpr int kMaxRedirects = 10;

// "scheme://authority" in lower case: where credentials were meant to go.
std::string origin_of(std::string_view url) {
  const std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return "";
  const std::size_t end = url.find_first_of("/?#", scheme_end + 3);
  return text::ascii_lowered(url.substr(0, end));
}

// The session and the organization belong to the server they were given for.
bool is_credential(std::string_view name) {
  for (std::string_view n : {"authorization", "proxy-authorization", "cookie", "x-csrf-token", "x-organization-id"})
    if (text::ascii_iequals(name, n)) return true;
  return false;
}

bool is_body_header(std::string_view name) {
  for (std::string_view n : {"content-type", "content-encoding", "content-language", "content-location"})
    if (text::ascii_iequals(name, n)) return true;
  return false;
}

bool carries_body_elsewhere(const Request& current, const Request& next) {
  return !next.body.empty() && origin_of(next.url) != origin_of(current.url);
}

}  // namespace

std::variant<Request, std::string> follow(const Request& current, unsigned status, const std::string& location) {
  if (text::ascii_istarts_with(current.url, "https://") && !text::ascii_istarts_with(location, "https://")) {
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

namespace {

// Where a finished hop leads: the next request, or the result for the caller.
std::variant<Request, Result> after_hop(Hop hop, const Request& current, int redirects) {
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
  return std::move(std::get<Request>(next));
}

// One request on the loop, through its redirects.
struct Transfer {
  Request request;
  std::function<void(Result)> done;
  std::shared_ptr<Scope> scope;
  CURL* curl = nullptr;
  int redirects = 0;
  Exchange ex;
};

// The program's transfers, side by side on one thread: nothing waits behind another.
class Loop {
 public:
  static Loop& get() {
    static Loop* loop = new Loop();  // started at the first transfer, never torn down
    return *loop;
  }

  void add(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(transfer));
    }
    wake();
  }

  // Ends the transfers of every scope cancelled by now.
  void sweep() {
    {
      std::lock_guard lock(mutex_);
      sweep_ = true;
    }
    wake();
  }

 private:
  Loop() {
    global_init();
    multi_ = curl_multi_init();
    // Each call has connections of its own: none is shared with another call's requests.
    curl_multi_setopt(multi_, CURLMOPT_PIPELINING, long(CURLPIPE_NOTHING));
    // Told which sockets to watch and when to look again, the loop's work follows the sockets
    // that are ready, not the number of transfers held open.
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, on_socket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, on_timer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    watch(wake_, EPOLLIN);
    std::thread([this] { run(); }).detach();
  }

  void wake() {
    const std::uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
  }

  void watch(int fd, std::uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.fd = fd;
    // A number libcurl closed and opened again may still be known, or already forgotten.
    if (epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event) != 0 && errno == ENOENT)
      epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
  }

  static int on_socket(CURL*, curl_socket_t fd, int what, void* data, void*) {
    auto* self = static_cast<Loop*>(data);
    if (what == CURL_POLL_REMOVE) {
      epoll_ctl(self->epoll_, EPOLL_CTL_DEL, fd, nullptr);
      return 0;
    }
    self->watch(fd, (what & CURL_POLL_IN ? EPOLLIN : 0u) | (what & CURL_POLL_OUT ? EPOLLOUT : 0u));
    return 0;
  }

  static int on_timer(CURLM*, long timeout_ms, void* data) {
    auto* self = static_cast<Loop*>(data);
    self->deadline_ = timeout_ms < 0
                          ? std::nullopt
                          : std::optional(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms));
    return 0;
  }

  [[noreturn]] void run() {
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> incoming;
      bool sweep = false;
      {
        std::lock_guard lock(mutex_);
        incoming.swap(incoming_);
        std::swap(sweep, sweep_);
      }
      for (auto& transfer : incoming) begin(std::move(transfer));
      if (sweep) {
        std::vector<CURL*> ended;
        for (const auto& [curl, transfer] : active_)
          if (transfer->scope && transfer->scope->cancelled()) ended.push_back(curl);
        for (CURL* curl : ended) finish(take(curl), cancelled_result());
      }
      int running = 0;
      if (deadline_ && *deadline_ <= std::chrono::steady_clock::now()) {
        deadline_.reset();
        curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
      }
      collect();
      int wait = -1;
      if (deadline_) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - std::chrono::steady_clock::now());
        wait = int(std::clamp<long long>(left.count(), 0, 60000));
      }
      epoll_event events[64];
      const int ready = epoll_wait(epoll_, events, 64, wait);
      for (int i = 0; i < ready; ++i) {
        const int fd = events[i].data.fd;
        if (fd == wake_) {
          std::uint64_t count = 0;
          (void)!::read(wake_, &count, sizeof count);
          continue;
        }
        const std::uint32_t got = events[i].events;
        const int flags = (got & EPOLLIN ? CURL_CSELECT_IN : 0) | (got & EPOLLOUT ? CURL_CSELECT_OUT : 0) |
                          (got & (EPOLLERR | EPOLLHUP) ? CURL_CSELECT_ERR : 0);
        curl_multi_socket_action(multi_, fd, flags, &running);
      }
      collect();
    }
  }

  void collect() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg == CURLMSG_DONE) hop_done(message->easy_handle, message->data.result);
    }
  }

  static Result cancelled_result() {
    Result result;
    result.error = "the request was cancelled";
    result.cancelled = true;
    result.may_have_arrived = true;
    return result;
  }

  // Starts the transfer's current request.
  void begin(std::unique_ptr<Transfer> transfer) {
    if (transfer->scope && transfer->scope->cancelled()) return finish(std::move(transfer), cancelled_result());
    if (!transfer->curl) transfer->curl = curl_easy_init();
    if (!transfer->curl) {
      Result failed;
      failed.error = "could not create the HTTP client";
      return finish(std::move(transfer), std::move(failed));
    }
    CURL* curl = transfer->curl;
    if (auto refused = prepare(curl, transfer->request, transfer->ex)) {
      Result failed;
      failed.error = std::move(*refused);
      failed.may_have_arrived = transfer->redirects > 0;
      return finish(std::move(transfer), std::move(failed));
    }
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_multi_add_handle(multi_, curl);
    active_[curl] = std::move(transfer);
  }

  std::unique_ptr<Transfer> take(CURL* curl) {
    auto it = active_.find(curl);
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    active_.erase(it);
    curl_multi_remove_handle(multi_, curl);
    return transfer;
  }

  void hop_done(CURL* curl, CURLcode code) {
    std::unique_ptr<Transfer> transfer = take(curl);
    Hop hop = conclude(curl, code, transfer->request, transfer->ex);
    auto next = after_hop(std::move(hop), transfer->request, transfer->redirects);
    if (auto* request = std::get_if<Request>(&next)) {
      transfer->request = std::move(*request);
      ++transfer->redirects;
      return begin(std::move(transfer));
    }
    finish(std::move(transfer), std::move(std::get<Result>(next)));
  }

  static void finish(std::unique_ptr<Transfer> transfer, Result result) {
    if (transfer->curl) curl_easy_cleanup(transfer->curl);
    transfer->curl = nullptr;
    auto done = std::move(transfer->done);
    transfer.reset();
    done(std::move(result));
  }

  CURLM* multi_ = nullptr;
  int epoll_ = -1;
  int wake_ = -1;                                                  // written to when there is news for the loop
  std::optional<std::chrono::steady_clock::time_point> deadline_;  // when libcurl wants to look again
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  bool sweep_ = false;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active_;
};

}  // namespace

void Scope::cancel() {
  if (cancelled_.exchange(true)) return;
  Loop::get().sweep();
}

void start(Request request, std::function<void(Result)> done, std::shared_ptr<Scope> scope) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  transfer->scope = std::move(scope);
  Loop::get().add(std::move(transfer));
}

Result Client::perform(const Request& request) {
  Request current = request;
  for (int redirects = 0;; ++redirects) {
    auto next = after_hop(perform_once(handle_, current), current, redirects);
    if (auto* result = std::get_if<Result>(&next)) return std::move(*result);
    current = std::move(std::get<Request>(next));
  }
}

Result perform(const Request& request) {
  std::string error;
  auto client = Client::create(error);
  if (!client) {
    Result failed;
    failed.error = std::move(error);
    return failed;
  }
  return client->perform(request);
}

}  // namespace quorvanta::platform::http
