// The API proxy's own work per answer, and a whole request against a loopback server
// next to a plain libcurl request of the same answer.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "lib/commands/api_proxy.h"
#include "lib/commands/api_proxy_rules.h"
#include "support/loopback_socket.h"
#include "text/content_type.h"

namespace {

using namespace quorvanta;

// A JSON list of customers of about `bytes` bytes, with some accented names.
std::string json_body(std::size_t bytes) {
  // The size test runs before each record is added, so the body ends up to one record plus the
  // closing tail over `bytes`. With zero or a size below the ten-byte opening, the list stays
  // empty and the JSON is still valid.
  std::string body = "{\"data\":[";
  for (int i = 0; body.size() < bytes; ++i) {
    // The comma goes before each record but the first, so the list never ends in a stray
    // separator.
    if (i) body += ',';
    body += "{\"id\":" + std::to_string(i) + ",\"name\":\"Jo\xC3\xA3o da Concei\xC3\xA7\xC3\xA3o\",\"email\":\"joao" +
            std::to_string(i) + "@example.com\",\"city\":\"S\xC3\xA3o Paulo\",\"status\":\"ACTIVE\"}";
  }
  return body + "],\"total\":1}";
}

// Set-Cookie appears twice so that repeated names are part of the measured work. The
// Content-Length is fixed and does not follow the body under test, so only the header step may
// read it.
std::vector<platform::http::Header> typical_headers() {
  return {{"Content-Type", "application/json; charset=utf-8"},
          {"Date", "Wed, 16 Dec 2026 04:00:00 GMT"},
          {"Cache-Control", "no-store"},
          {"Set-Cookie", "a=1; Path=/; HttpOnly"},
          {"Set-Cookie", "b=2; Path=/; HttpOnly"},
          {"X-Request-Id", "7f1c2a9e-5b8d-4c3e-9a61-2d4f8e0b1c7a"},
          {"Vary", "Origin, Accept-Encoding"},
          {"Strict-Transport-Security", "max-age=31536000"},
          {"Content-Length", "1048576"},
          {"Connection", "keep-alive"}};
}

// Headers, decoding, the HTML test and the result record: everything the proxy adds to a fetch.
void BM_ProxyOwnWork(benchmark::State& state) {
  // Body and headers are built once, outside the timed loop, and stay unchanged; each pass works
  // on its own copy of the body.
  const std::string body = json_body(static_cast<std::size_t>(state.range(0)));
  const auto headers = typical_headers();
  for (auto _ : state) {
    state.PauseTiming();
    std::string raw = body;  // the client hands over its buffer; copying it is not the proxy's work
    state.ResumeTiming();
    commands::Json map = commands::Json::object();
    std::string content_type;
    // The returned headers live until the loop ends, and the non-const reference lets each value
    // be moved into the JSON instead of copied.
    for (auto& [name, value] : commands::proxy::response_headers(headers)) {
      // The type has to be copied before the next statement moves the value away. The comparison
      // is exact and in lower case; without a match content_type stays empty and decoding gets no
      // declared charset.
      if (name == "content-type") content_type = value;
      map[name] = std::move(value);
    }
    // raw is given up here and not read again in this pass, which is why every pass needs a new
    // copy.
    std::string text = text::decode_body(std::move(raw), content_type);
    // The test reads the decoded text, so it must run before text is moved into the response
    // below.
    bool html = commands::proxy::looks_like_html(content_type, text);
    commands::Json response = commands::Json::object();
    response["status"] = 200;
    // An HTML page counts as a failure even though the status is 200.
    response["ok"] = !html;
    response["headers"] = std::move(map);
    response["body"] = std::move(text);
    benchmark::DoNotOptimize(response);
  }
  // Throughput counts the bytes of the source body, not those of the response record.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
// The two sizes are 4096 and 1048576 bytes: the small one shows the fixed cost per answer, the
// large one the cost per byte.
BENCHMARK(BM_ProxyOwnWork)->Arg(4 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// The same body in windows-1252, which must be transcoded.
void BM_DecodeLatin1(benchmark::State& state) {
  // Each byte of a UTF-8 pair is replaced on its own, so the length stays the same: the two bytes
  // C3 A3 become E3 E3, two one-byte letters that need two bytes each once transcoded. The cast
  // matters where char is signed, since such bytes would then compare as negative.
  std::string body = json_body(1 << 20);
  for (char& c : body)
    if (static_cast<unsigned char>(c) >= 0x80) c = '\xE3';
  for (auto _ : state) {
    state.PauseTiming();
    std::string raw = body;
    state.ResumeTiming();
    benchmark::DoNotOptimize(text::decode_body(std::move(raw), "application/json; charset=iso-8859-1"));
  }
  // The rate is per input byte; the decoded text is longer.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_DecodeLatin1)->Unit(benchmark::kMicrosecond);

// An HTTP server on its own thread that gives every GET the same body. The handler keeps a pointer
// to this object, so the object must stay where it was built.
class Loopback {
 public:
  explicit Loopback(std::size_t bytes) : body_(json_body(bytes)) {
    server_.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(body_, "application/json; charset=utf-8");
    });
    // Binding comes before the thread starts, so port_ is final before anyone can ask for
    // origin().
    port_ = server_.bind_to_any_port("127.0.0.1");
    // listen_after_bind blocks until stop() is called, hence the thread. The constructor then
    // waits for the running state, so the first request cannot arrive too early.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Loopback() {
    // Stopping comes first, because join would otherwise wait forever on the listening loop;
    // destroying a thread that is still joinable would end the program.
    server_.stop();
    thread_.join();
  }
  // There is no final slash, so callers append a path that starts with one.
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::size_t size() const { return body_.size(); }

 private:
  std::string body_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

void BM_ProxyRequest(benchmark::State& state) {
  Loopback server(static_cast<std::size_t>(state.range(0)));
  commands::ApiProxySettings settings;
  // The port is known only at run time, so the server list is filled here; the request itself
  // names just a path.
  settings.servers = {server.origin()};
  commands::DesktopApiRequest request{"GET", "/api/v1/customers?page=1", {{"Accept", "application/json"}}, {}, {}, {}};
  for (auto _ : state) {
    auto outcome = commands::desktop_api_request(request, settings);
    // Returning leaves the loop at once, and the server's destructor still stops its thread.
    if (!outcome.ok) return state.SkipWithError(outcome.error.c_str());
    benchmark::DoNotOptimize(outcome);
  }
  // Only body bytes count; headers on the wire are left out.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * server.size()));
}
BENCHMARK(BM_ProxyRequest)->Arg(4 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// libcurl may call this several times for one body, with data that is not null-terminated.
// Returning anything but size * n makes it abort the transfer with a write error.
std::size_t append(char* data, std::size_t size, std::size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

// The floor: one fresh libcurl handle per request with the same transfer (compression
// offered, as the proxy's client does), the body into a string, nothing else.
void BM_PlainCurlRequest(benchmark::State& state) {
  Loopback server(static_cast<std::size_t>(state.range(0)));
  const std::string url = server.origin() + "/api/v1/customers?page=1";
  // Global setup happens before the first handle and outside the loop, so it is not part of the
  // time per request.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  for (auto _ : state) {
    // Making the handle inside the loop means no connection is reused: each pass pays for a new
    // TCP connection.
    CURL* curl = curl_easy_init();
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals, which suits a process that also runs the server thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, append);
    // libcurl keeps only the pointer, so body must outlive the transfer.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // This catches transfer errors only; an HTTP error status would still return CURLE_OK.
    if (curl_easy_perform(curl) != CURLE_OK) {
      curl_easy_cleanup(curl);
      return state.SkipWithError("plain request failed");
    }
    curl_easy_cleanup(curl);
    benchmark::DoNotOptimize(body);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * server.size()));
}
BENCHMARK(BM_PlainCurlRequest)->Arg(4 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// Accepts every connection and never answers: calls to it stay in flight.
class HoldingServer {
 public:
  HoldingServer() {
    // The listening socket exists before the thread starts, so fd_ is set when the first accept
    // runs.
    fd_ = quorvanta::testing::loopback_socket(port_, 1024);
    thread_ = std::thread([this] {
      // accept blocks until a client connects and returns a negative value once the destructor
      // shuts the socket down, which ends the loop.
      for (int conn; (conn = accept(fd_, nullptr, nullptr)) >= 0;) {
        // Only this thread touches held_ while it runs; the destructor reads it after the join, so
        // no lock is needed.
        held_.push_back(conn);
        ++accepted_;
      }
    });
  }
  ~HoldingServer() {
    // The order matters: shutdown wakes the blocked accept, join waits for the thread, and only
    // then are the descriptors closed, so the thread never uses a closed or reused number.
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    for (int conn : held_) close(conn);
    close(fd_);
  }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int accepted() const { return accepted_; }

 private:
  int fd_;
  int port_ = 0;
  std::thread thread_;
  std::vector<int> held_;
  // Written by the accepting thread and polled by the benchmark thread, hence atomic.
  std::atomic<int> accepted_{0};
};

long resident_bytes() {
  long pages = 0, resident = 0;
  // The first two fields are total and resident size, both in pages. With 4096-byte pages, 2560
  // resident pages give 10485760 bytes. An unreadable file gives 0.
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// A small call while `range(0)` slow calls are in flight beside it (0: the same call alone), and
// the memory each slow call holds.
void BM_SmallCallBesideSlowCalls(benchmark::State& state) {
  const int slow_calls = static_cast<int>(state.range(0));
  Loopback fast(4 << 10);
  HoldingServer slow;
  commands::ApiProxySettings settings;
  settings.servers = {fast.origin()};
  auto page = std::make_shared<platform::http::Scope>();
  std::atomic<int> ended{0};
  // Taken after both servers have started, so their own startup is not charged to the slow calls.
  const long before = resident_bytes();
  // The full address sends these calls to the holding server, while settings lists only the fast
  // one.
  const commands::DesktopApiRequest held{"GET", slow.origin() + "/api/v1/reports", {}, {}, {}, {}};
  for (int i = 0; i < slow_calls; ++i)
    commands::desktop_api_request(
        held, settings, [&](commands::Outcome) { ++ended; }, page);
  while (slow.accepted() < slow_calls) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Read once every slow call has been accepted. Client and server share this process, so both
  // ends of each connection are counted: growth of 20480000 bytes over 1000 calls gives 20. The
  // test avoids a division by zero.
  if (slow_calls > 0) state.counters["kB_per_slow_call"] = double(resident_bytes() - before) / 1024 / slow_calls;

  commands::DesktopApiRequest request{"GET", "/api/v1/customers?page=1", {{"Accept", "application/json"}}, {}, {}, {}};
  for (auto _ : state) {
    auto outcome = commands::desktop_api_request(request, settings);
    if (!outcome.ok) state.SkipWithError(outcome.error.c_str());
    benchmark::DoNotOptimize(outcome);
  }
  // The callbacks hold a reference to the local `ended`, so the function cancels the slow calls
  // and waits for every callback before it returns.
  page->cancel();
  while (ended < slow_calls) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
// Wall-clock time is used because the call mostly waits on the network and other threads, which
// this thread's CPU time would miss.
BENCHMARK(BM_SmallCallBesideSlowCalls)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
