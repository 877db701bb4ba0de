// The API proxy against loopback servers standing in for the beta, production and local servers.
#include "lib/commands/api_proxy.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lib/dispatcher.h"
#include "support/loopback_socket.h"
#include "support/tls_server.h"
#include "text/base64.h"

namespace quorvanta::commands {
namespace {

// A copy of one request as it reached a FakeServer. The target is the undecoded path with its
// query, so a test can compare it character for character with what the proxy was asked to fetch.
struct Seen {
  std::string method, target, body;
  httplib::Headers headers;
};

using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

// One loopback HTTP server that records what it is asked.
class FakeServer {
 public:
  // One handler is registered for every path under six methods, so a request with an unexpected
  // method is still recorded rather than lost in a routing error. The handler and the thread
  // capture `this`, so the object must stay at one address for its whole life.
  explicit FakeServer(Answer answer) : answer_(std::move(answer)) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The lock covers only the recording and is released before answer_ runs. A long answer,
        // such as the endless body used further down, therefore does not block seen().
        std::lock_guard lock(mutex_);
        seen_.push_back({req.method, req.target, req.body, req.headers});
      }
      answer_(req, res);
    };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Put(".*", handler);
    server_.Patch(".*", handler);
    server_.Delete(".*", handler);
    server_.Options(".*", handler);
    // The bind happens here, before the thread starts, so port_ is already fixed when the
    // constructor returns and origin() needs no lock.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop runs would be lost.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~FakeServer() {
    // stop() makes listen_after_bind() return, which lets the join finish. Both must come before
    // the members are destroyed, because the handler uses answer_, mutex_ and seen_.
    server_.stop();
    thread_.join();
  }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Returns a copy made under the lock, so the caller can read it while server threads go on
  // recording. Each call makes a new copy: a reference into the result must not outlive the
  // statement.
  std::vector<Seen> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  Answer answer_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

// A loopback port that refuses connections.
std::string refused_origin() {
  // loopback_socket writes the chosen port into its first argument. Closing the socket at once
  // leaves a port number with no listener, so a connection attempt is refused rather than left
  // waiting.
  int port = 0;
  close(testing::loopback_socket(port, 0));
  return "http://127.0.0.1:" + std::to_string(port);
}

// A loopback port whose connections are accepted by the kernel and never answered.
class SilentServer {
 public:
  // Nothing here calls accept(). The kernel completes connections into the backlog, so a client
  // can connect and send its request, and then only its own timeout ends the wait. The large
  // backlog lets one instance serve several calls.
  SilentServer() { fd_ = testing::loopback_socket(port_, 1024); }
  ~SilentServer() { close(fd_); }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_;
  int port_;
};

// Answers one connection with an empty JSON object and keeps the raw request it read.
class RawServer {
 public:
  // Serves a single connection, so a test can make one call per instance. The raw text matters
  // because httplib's header map ignores the case of names, and the spelling on the wire can only
  // be checked here.
  RawServer() {
    fd_ = testing::loopback_socket(port_, 4);
    thread_ = std::thread([this] { serve(); });
  }
  ~RawServer() {
    // If no client ever came, the thread is still blocked in accept(); shutting the listening
    // socket down makes that call fail and serve() return. The descriptor is closed after the
    // join, so its number cannot be reused while the thread still holds it.
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    close(fd_);
  }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Empty until serve() has read a whole request. Since serve() stores the text before it answers,
  // a test that has received the answer can read the complete request without waiting.
  std::string request() {
    std::lock_guard lock(mutex_);
    return request_;
  }

 private:
  void serve() {
    int conn = accept(fd_, nullptr, nullptr);
    if (conn < 0) return;
    std::string got;
    char buf[4096];
    // The total number of bytes to read, unknown (npos) until the blank line that ends the head
    // has arrived. The request may come in several pieces, so the loop keeps appending until this
    // length is reached or the client stops sending.
    std::size_t want = std::string::npos;
    while (want == std::string::npos || got.size() < want) {
      ssize_t n = recv(conn, buf, sizeof buf, 0);
      if (n <= 0) break;
      got.append(buf, std::size_t(n));
      std::size_t end = got.find("\r\n\r\n");
      if (want == std::string::npos && end != std::string::npos) {
        std::size_t cl = got.find("Content-Length: ");
        // Comparing with `end` ignores the same words inside the body, and also covers a missing
        // header, as npos is never below `end`; the body then counts as 0 bytes. The 16 is the
        // length of the searched label. With the head ending at 60 and a length of 13, want is 60
        // + 4 + 13 = 77.
        want = end + 4 + (cl < end ? std::stoul(got.substr(cl + 16)) : 0);
      }
    }
    {
      std::lock_guard lock(mutex_);
      request_ = got;
    }
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it, SIGPIPE
    // could end the whole test process.
    send(conn, answer.data(), answer.size(), MSG_NOSIGNAL);
    close(conn);
  }
  int fd_;
  int port_;
  std::thread thread_;
  std::mutex mutex_;
  std::string request_;
};

// Reads each request's head, then resets the connection without answering.
class ResetServer {
 public:
  ResetServer() {
    fd_ = testing::loopback_socket(port_, 8);
    thread_ = std::thread([this] {
      // Runs until accept() fails, which the destructor brings about by shutting the socket down.
      // Connections are handled one after another, so one instance can serve several cases.
      for (int conn; (conn = accept(fd_, nullptr, nullptr)) >= 0;) {
        // Reading the head first proves that the request had left the client. The client then
        // cannot tell whether the server acted on it, which is what separates this failure from a
        // refused connection.
        testing::read_request_head(conn);
        // Lingering switched on with zero seconds makes close() send a reset instead of an orderly
        // end of stream.
        const linger reset{1, 0};
        setsockopt(conn, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(conn);
      }
    });
  }
  ~ResetServer() {
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    close(fd_);
  }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_;
  int port_;
  std::thread thread_;
};

// The lambda copies its arguments, so the Answer stays valid after this call returns. With both
// body and type empty no content is set at all, which the 204 and 304 cases use to get a response
// without a Content-Type.
Answer json(int status, std::string body = "{\"ok\":true}", std::string type = "application/json") {
  return [=](const httplib::Request&, httplib::Response& res) {
    res.status = status;
    if (!body.empty() || !type.empty()) res.set_content(body, type.c_str());
  };
}

// A FakeServer cannot be copied or moved, so the three must be built in place from temporaries in
// the braces. settings() lists them in the order the fallback tries them: beta, production, local.
struct Servers {
  FakeServer beta, production, local;
  ApiProxySettings settings() {
    ApiProxySettings s;
    s.servers = {beta.origin(), production.origin(), local.origin()};
    return s;
  }
};

// Sets the method and the URL only; headers, body and encodings keep their defaults until a test
// fills them in.
DesktopApiRequest get(std::string url) {
  DesktopApiRequest r;
  r.method = "GET";
  r.url = std::move(url);
  return r;
}

// Each row states which answer wins and how many requests beta and production should see: 1 and 0
// mean that beta's answer was final, 1 and 1 that its answer was taken for HTML and production was
// asked. The local server gives a body of its own, so reaching it by mistake would show in the
// comparison.
TEST(ApiProxy, AnswersTheEdgeCasesOfTheServerFallback) {
  struct Case {
    std::string name;
    DesktopApiRequest request;
    Answer beta, production;
    int status;        // expected; 0: the command fails
    std::string body;  // expected body, or expected error text when the command fails
    int beta_asked, production_asked;
    std::function<void(const Seen&)> check_beta = nullptr;
  };
  const std::string html = "<!doctype html><html></html>";
  // HTML is recognised by its Content-Type even when the body is JSON, or by the start of the body
  // after blanks, whatever the case. The near misses "<!doctype  html>" and "<htm>" must be passed
  // on as they are. For charsets, byte E3 becomes C3 A3, and byte 80 becomes E2 82 AC, the euro
  // sign that windows-1252 has there. The explicit length 6 keeps the NUL bytes of the UTF-16
  // text, and "a\xFF" is split from "b" because the escape would otherwise take in the b as a hex
  // digit.
  Case cases[] = {
      {"query survives", get("/api/v1/customers?page=2&search=ana"), json(200), json(500), 200, "{\"ok\":true}", 1, 0,
       [](const Seen& s) { EXPECT_EQ(s.target, "/api/v1/customers?page=2&search=ana"); }},
      {"leading slash added", get("api/v1/auth/me"), json(200), json(500), 200, "{\"ok\":true}", 1, 0,
       [](const Seen& s) { EXPECT_EQ(s.target, "/api/v1/auth/me"); }},
      {"lower-case method",
       [] {
         auto r = get("/api/v1/x");
         r.method = "patch";
         return r;
       }(),
       json(200), json(500), 200, "{\"ok\":true}", 1, 0, [](const Seen& s) { EXPECT_EQ(s.method, "PATCH"); }},
      {"unknown method is GET",
       [] {
         auto r = get("/api/v1/x");
         r.method = "TRACE";
         return r;
       }(),
       json(200), json(500), 200, "{\"ok\":true}", 1, 0, [](const Seen& s) { EXPECT_EQ(s.method, "GET"); }},
      {"host and origin dropped",
       [] {
         // Names are matched whatever their case, hence "HoSt". A value with a line feed must
         // cause the whole header to be dropped, so neither X-Bad nor the line it tries to add
         // arrives. The valid X-Org beside it must still get through, and the request itself must
         // not fail.
         auto r = get("/api/v1/x");
         r.headers = {{"HoSt", "evil.test"},
                      {"origin", "quorvanta://quorvanta.localhost"},
                      {"X-Org", "7"},
                      {"X-Bad", "a\nInjected: 1"},
                      {"Bad Name", "v"}};
         return r;
       }(),
       json(200), json(500), 200, "{\"ok\":true}", 1, 0,
       [](const Seen& s) {
         EXPECT_NE(s.headers.find("Host")->second, "evil.test");
         EXPECT_EQ(s.headers.count("Origin") + s.headers.count("origin"), 0u);
         EXPECT_EQ(s.headers.count("Injected"), 0u);
         EXPECT_EQ(s.headers.count("X-Bad"), 0u);
         EXPECT_EQ(s.headers.find("X-Org")->second, "7");
       }},
      {"404 is final", get("/api/v1/x"), json(404, "{\"error\":\"NOT_FOUND\"}"), json(200), 404,
       "{\"error\":\"NOT_FOUND\"}", 1, 0},
      {"500 is final", get("/api/v1/x"), json(500, "{}"), json(200), 500, "{}", 1, 0},
      {"HTML with a charset moves on", get("/api/v1/x"), json(200, "{}", "text/html; charset=utf-8"),
       json(200, "{\"from\":\"production\"}"), 200, "{\"from\":\"production\"}", 1, 1},
      {"capitalised doctype after blanks moves on", get("/api/v1/x"), json(200, "  \n<!DOCTYPE html><p>"),
       json(201, "[]"), 201, "[]", 1, 1},
      {"doctype with two spaces is kept", get("/api/v1/x"), json(200, "<!doctype  html>"), json(500), 200,
       "<!doctype  html>", 1, 0},
      {"an htm tag is kept", get("/api/v1/x"), json(200, "<htm>"), json(500), 200, "<htm>", 1, 0},
      {"iso-8859-1 is windows-1252", get("/api/v1/x"),
       json(200, "{\"city\":\"S\xE3o Paulo \x80\"}", "application/json; charset=iso-8859-1"), json(500), 200,
       "{\"city\":\"S\xC3\xA3o Paulo \xE2\x82\xAC\"}", 1, 0},
      {"unknown label is UTF-8", get("/api/v1/x"), json(200, "\xC3\xA9", "text/plain; charset=x-nothing"), json(500),
       200, "\xC3\xA9", 1, 0},
      {"UTF-16LE byte-order mark beats the label", get("/api/v1/x"),
       json(200, std::string("\xFF\xFE{\0}\0", 6), "application/json; charset=iso-8859-1"), json(500), 200, "{}", 1, 0},
      {"malformed UTF-8 becomes U+FFFD", get("/api/v1/x"),
       json(200,
            "a\xFF"
            "b"),
       json(500), 200,
       "a\xEF\xBF\xBD"
       "b",
       1, 0},
      {"204 has an empty body", get("/api/v1/x"), json(204, "", ""), json(500), 204, "", 1, 0},
      {"304 is not ok", get("/api/v1/x"), json(304, "", ""), json(500), 304, "", 1, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New servers for every row, so the request counts start at zero and beta.front() is this
    // row's own request.
    Servers servers{FakeServer(c.beta), FakeServer(c.production), FakeServer(json(200, "{\"from\":\"local\"}"))};
    Outcome outcome = desktop_api_request(c.request, servers.settings());
    ASSERT_EQ(outcome.ok, c.status != 0) << outcome.error;
    if (c.status) {
      EXPECT_EQ(outcome.value["status"], c.status);
      // Two different results are checked here. outcome.ok says that the command got an answer to
      // hand over; value["ok"] says whether the status was from 200 to 299. A 404 or a 304 gives
      // true for the first and false for the second.
      EXPECT_EQ(outcome.value["ok"], c.status >= 200 && c.status <= 299);
      EXPECT_EQ(outcome.value["body"], c.body);
    } else {
      EXPECT_EQ(outcome.error, c.body);
    }
    auto beta = servers.beta.seen();
    EXPECT_EQ(beta.size(), std::size_t(c.beta_asked));
    EXPECT_EQ(servers.production.seen().size(), std::size_t(c.production_asked));
    if (c.check_beta && !beta.empty()) c.check_beta(beta.front());
  }
}

// A GET is used on purpose: the body must be sent even with a method that normally has none.
TEST(ApiProxy, SendsTheBodyAsUtf8BytesWhateverTheMethodAndNamesInLowerCase) {
  RawServer server;
  ApiProxySettings settings;
  settings.servers = {server.origin()};
  DesktopApiRequest r = get("/api/v1/x");
  r.headers = {{"X-Organization-ID", "7"}};
  r.body = "{\"n\":\"Jo\xC3\xA3o\"}";
  Outcome outcome = desktop_api_request(r, settings);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  const std::string seen = server.request();
  // rfind with position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(seen.rfind("GET /api/v1/x HTTP/1.1\r\n", 0), 0u) << seen;
  EXPECT_NE(seen.find("\r\nx-organization-id: 7\r\n"), std::string::npos) << seen;
  // The length counts bytes, not characters: the text has 12 characters, but the a with a tilde
  // takes two bytes in UTF-8, which makes 13.
  EXPECT_NE(seen.find("\r\nContent-Length: 13\r\n"), std::string::npos) << seen;
  EXPECT_EQ(seen.find("Content-Type"), std::string::npos) << seen;  // the proxy adds none
  EXPECT_EQ(seen.substr(seen.size() - 13), "{\"n\":\"Jo\xC3\xA3o\"}");
}

// The page claims a length of 3 for a longer body. A server that believed it would read "abc" and
// take the rest for the start of another request, so the length has to come from the body itself.
TEST(ApiProxy, ThePagesFramingAndConnectionHeadersNeverReachTheServer) {
  RawServer server;
  ApiProxySettings settings;
  settings.servers = {server.origin()};
  DesktopApiRequest r = get("/api/v1/cl");
  r.method = "POST";
  r.headers = {{"Content-Length", "3"},    {"Transfer-Encoding", "chunked"}, {"Connection", "close"},
               {"Cookie", "qv_session=x"}, {"Expect", "100-continue"},       {"X-Kept", "1"}};
  r.body = "abcdefGET /smuggled HTTP/1.1\r\nHost: x\r\n\r\n";
  Outcome outcome = desktop_api_request(r, settings);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  const std::string seen = server.request();
  // The 2 extra characters keep the line break after the last header, so a search for "\r\nname:
  // value\r\n" also finds a header in last place.
  const std::string head = seen.substr(0, seen.find("\r\n\r\n") + 2);
  EXPECT_NE(head.find("\r\nContent-Length: " + std::to_string(r.body->size()) + "\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nx-kept: 1\r\n"), std::string::npos) << head;
  // These are searched as parts of the lower-cased head, so "content-length: 3" would also match a
  // length such as 35. The body has 41 bytes; if it is edited, its length must not begin with a 3.
  for (const char* gone : {"content-length: 3", "transfer-encoding", "connection:", "cookie", "expect: 1"}) {
    std::string lower = head;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower.find(gone), std::string::npos) << gone << " in " << head;
  }
  EXPECT_EQ(seen.substr(seen.size() - r.body->size()), *r.body);
}

// The rule depends on whether the first server may have acted on the request. After a stall, a
// reset or an HTML page it may have, so POST, PUT, PATCH and DELETE stop there, while GET and
// OPTIONS go on because repeating them does no harm. After a refused connection or a failed
// handshake nothing was sent, and any method may go on.
TEST(ApiProxy, AWriteGoesToTheNextServerOnlyWhenNothingWasSent) {
  enum class First { kStalls, kRefuses, kResets, kUntrustedCertificate, kGatewayPage, kPortalPage };
  struct Case {
    std::string method;
    First first;
    bool production_asked;
  };
  const Case cases[] = {
      {"POST", First::kStalls, false},
      {"PUT", First::kStalls, false},
      {"PATCH", First::kStalls, false},
      {"DELETE", First::kStalls, false},
      {"GET", First::kStalls, true},
      {"POST", First::kRefuses, true},
      {"POST", First::kResets, false},
      {"GET", First::kResets, true},
      {"POST", First::kUntrustedCertificate, true},
      {"DELETE", First::kUntrustedCertificate, true},
      {"GET", First::kUntrustedCertificate, true},
      {"POST", First::kGatewayPage, false},
      {"PUT", First::kPortalPage, false},
      {"GET", First::kGatewayPage, true},
      {"OPTIONS", First::kPortalPage, true},
  };
  SilentServer silent;
  ResetServer reset;
  testing::UntrustedTlsServer tls;
  // The two pages test both ways of recognising HTML: this one by its Content-Type, under an error
  // status, and the portal page by its body alone, since it is labelled as JSON with status 200.
  FakeServer gateway(json(504, "<html><body><h1>504 Gateway Time-out</h1></body></html>", "text/html"));
  FakeServer portal(json(200, "\n<!DOCTYPE html><title>Wi-Fi</title>", "application/json"));
  for (const auto& c : cases) {
    const std::string first = c.first == First::kStalls                 ? silent.origin()
                              : c.first == First::kRefuses              ? refused_origin()
                              : c.first == First::kResets               ? reset.origin()
                              : c.first == First::kUntrustedCertificate ? tls.origin()
                              : c.first == First::kGatewayPage          ? gateway.origin()
                                                                        : portal.origin();
    SCOPED_TRACE(c.method + " to " + first);
    // The failing servers are shared by the cases, but production is new in each, so its count
    // shows this case alone.
    FakeServer production(json(200, "{\"from\":\"production\"}"));
    ApiProxySettings settings;
    settings.servers = {first, production.origin()};
    // Without a short limit each stalling case would wait for the default timeout. One second per
    // case keeps the test quick.
    settings.stall_timeout_s = 1;
    DesktopApiRequest r = get("/api/v1/sales");
    r.method = c.method;
    r.body = "{\"total\":1}";
    Outcome outcome = desktop_api_request(r, settings);
    EXPECT_EQ(production.seen().size(), c.production_asked ? 1u : 0u);
    // The first server never gives a usable answer and production always does, so the call
    // succeeds exactly when production was asked.
    EXPECT_EQ(outcome.ok, c.production_asked) << outcome.error;
    if (c.production_asked) continue;
    // The page hears what the server that answered, or failed, did.
    if (c.first == First::kGatewayPage || c.first == First::kPortalPage) {
      EXPECT_EQ(outcome.error, first + "/api/v1/sales devolveu HTML para uma rota de API");
    } else {
      EXPECT_TRUE(outcome.error.starts_with("Falha ao acessar " + first + "/api/v1/sales: ")) << outcome.error;
    }
  }
  // The handshakes failed before any request was sent.
  EXPECT_EQ(tls.requests(), 0);
}

// Three candidates fail in two different ways, and the error must describe the last one tried, not
// the first failure or the HTML page in between.
TEST(ApiProxy, UnreachableThenHtmlThenRefusedNamesTheLocalServer) {
  FakeServer production(json(200, "<html>", "text/html"));
  ApiProxySettings settings;
  const std::string local = refused_origin();
  settings.servers = {refused_origin(), production.origin(), local};
  Outcome outcome = desktop_api_request(get("/api/v1/auth/me"), settings);
  ASSERT_FALSE(outcome.ok);
  const std::string prefix = "Falha ao acessar " + local + "/api/v1/auth/me: ";
  EXPECT_EQ(outcome.error.substr(0, prefix.size()), prefix) << outcome.error;
  // Some reason must follow the prefix, but its wording comes from lower down and is not fixed
  // here.
  EXPECT_GT(outcome.error.size(), prefix.size());
  EXPECT_EQ(production.seen().size(), 1u);
}

// The first two are HTML by Content-Type, the third only by its upper-case tag after a line break.
// When the last candidate fails in this way the text is the HTML one, with no connection error in
// it.
TEST(ApiProxy, AllHtmlFailsWithTheLastServersHtmlText) {
  FakeServer a(json(200, "<html>", "text/html")), b(json(200, "<html>", "text/html")),
      c(json(200, "\n<HTML>", "application/json"));
  ApiProxySettings settings;
  settings.servers = {a.origin(), b.origin(), c.origin()};
  Outcome outcome = desktop_api_request(get("/api/v1/x"), settings);
  ASSERT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, c.origin() + "/api/v1/x devolveu HTML para uma rota de API");
}

// The configured servers are there to show that they are not used: beta is listed three times and
// must stay unasked. Status 418 differs from beta's 200, so the answer can only have come from the
// absolute address.
TEST(ApiProxy, AbsoluteUrlIsTriedAlone) {
  FakeServer beta(json(200)), other(json(418, "{\"teapot\":1}"));
  ApiProxySettings settings;
  settings.servers = {beta.origin(), beta.origin(), beta.origin()};
  Outcome outcome = desktop_api_request(get(other.origin() + "/files/a.txt?x=1"), settings);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.value["status"], 418);
  EXPECT_TRUE(beta.seen().empty());
  ASSERT_EQ(other.seen().size(), 1u);
  EXPECT_EQ(other.seen()[0].target, "/files/a.txt?x=1");
}

// Covers how headers are reduced to one value per name: names become lower case, of the two
// Set-Cookie lines the later wins, and X-Latin disappears because its value is not plain ASCII.
TEST(ApiProxy, SerializesTheResponseWithItsKeysInOrderAndTheLastValidHeaders) {
  FakeServer beta([](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_header("Set-Cookie", "a=1; Path=/");
    res.set_header("Set-Cookie", "b=2; Path=/");
    res.set_header("X-Latin", "S\xC3\xA3o");
    res.set_header("X-Trace", "abc");
    res.set_content("{}", "application/json");
  });
  ApiProxySettings settings;
  settings.servers = {beta.origin()};
  Outcome outcome = desktop_api_request(get("/api/v1/x"), settings);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  // The order of the keys is checked on the serialized text, because looking values up by key
  // would not reveal it.
  const std::string text = outcome.value.dump();
  EXPECT_EQ(text.rfind("{\"status\":200,\"ok\":true,\"headers\":{", 0), 0u) << text;
  EXPECT_NE(text.find("},\"body\":\"{}\"}"), std::string::npos) << text;
  const auto& headers = outcome.value["headers"];
  EXPECT_EQ(headers["set-cookie"], "b=2; Path=/");
  EXPECT_EQ(headers["x-trace"], "abc");
  EXPECT_EQ(headers["content-type"], "application/json");
  EXPECT_FALSE(headers.contains("x-latin"));
  EXPECT_FALSE(headers.contains("Set-Cookie"));
}

// The encodings of the request and of the answer are independent, so all four combinations are
// tried, and then an empty body. The string of all 256 byte values is not valid UTF-8 and so
// travels only in the row with Base64 both ways.
TEST(ApiProxy, CarriesBytesBothWaysWithBase64) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  FakeServer beta([&](const httplib::Request& req, httplib::Response& res) {
    res.status = 200;
    // The server echoes the body, so one call tests both directions: what it received and what the
    // page gets back.
    res.set_content(req.body, "application/octet-stream");
  });
  ApiProxySettings settings;
  settings.servers = {beta.origin()};

  struct Case {
    std::optional<std::string> body_encoding, response_encoding;
    std::string body;      // sent
    std::string received;  // what the server must get
    std::string answer;    // expected answer body
  } cases[] = {
      {"base64", "base64", text::base64_encode(bytes), bytes, text::base64_encode(bytes)},
      {"base64", std::nullopt, text::base64_encode("caf\xC3\xA9"), "caf\xC3\xA9", "caf\xC3\xA9"},
      {std::nullopt, "base64", "caf\xC3\xA9", "caf\xC3\xA9", text::base64_encode("caf\xC3\xA9")},
      {std::nullopt, std::nullopt, "caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"base64", "base64", "", "", ""},
  };
  for (const auto& c : cases) {
    DesktopApiRequest r = get("/api/v1/files");
    r.method = "POST";
    r.headers = {{"Content-Type", "application/octet-stream"}};
    r.body = c.body;
    r.body_encoding = c.body_encoding;
    r.response_encoding = c.response_encoding;
    Outcome outcome = desktop_api_request(r, settings);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // One server serves all the rows, so the request of the current row is the last one recorded.
    EXPECT_EQ(beta.seen().back().body, c.received);
    EXPECT_EQ(outcome.value["body"], c.answer);
  }
}

// The Base64 form of a page would no longer start with a tag, so the HTML test has to look at the
// bytes before they are encoded. Here a byte-order mark and two blanks stand before the doctype,
// and the content type gives no hint.
TEST(ApiProxy, Base64AnswersStillGetTheHtmlTest) {
  FakeServer beta(json(200, "\xEF\xBB\xBF  <!DOCTYPE HTML>", "application/octet-stream")),
      production(json(200, "\x89PNG", "image/png"));
  ApiProxySettings settings;
  settings.servers = {beta.origin(), production.origin()};
  DesktopApiRequest r = get("/api/v1/logo");
  r.response_encoding = "base64";
  Outcome outcome = desktop_api_request(r, settings);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.value["body"], text::base64_encode("\x89PNG"));
  EXPECT_EQ(beta.seen().size(), 1u);
}

// Each row must be turned down before any server is contacted. The single count after the loop
// proves that for all four at once.
TEST(ApiProxy, RejectsBadInputWithAClearTextAndSendsNothing) {
  FakeServer beta(json(200));
  ApiProxySettings settings;
  settings.servers = {beta.origin()};
  struct Case {
    std::string name;
    DesktopApiRequest request;
    std::string error;
  } cases[] = {
      {"body not UTF-8",
       [] {
         auto r = get("/api/v1/x");
         r.body = "a\xFF";
         return r;
       }(),
       "O corpo da requisição não é texto UTF-8 válido"},
      {"body not Base64",
       [] {
         auto r = get("/api/v1/x");
         r.body = "a b";
         r.body_encoding = "base64";
         return r;
       }(),
       "O corpo da requisição não é Base64 válido"},
      {"unknown body encoding",
       [] {
         auto r = get("/api/v1/x");
         r.body = "x";
         r.body_encoding = "hex";
         return r;
       }(),
       "Codificação de corpo desconhecida: hex"},
      {"unknown response encoding",
       [] {
         auto r = get("/api/v1/x");
         r.response_encoding = "binary";
         return r;
       }(),
       "Codificação de resposta desconhecida: binary"},
  };
  for (const auto& c : cases) {
    Outcome outcome = desktop_api_request(c.request, settings);
    EXPECT_FALSE(outcome.ok) << c.name;
    EXPECT_EQ(outcome.error, c.error) << c.name;
  }
  EXPECT_TRUE(beta.seen().empty());
}

// Covers a space, a line break and a NUL in a path, and absolute addresses with a malformed host
// or none. The NUL survives only because the length is given: it is the ninth and last character.
// The same server is listed twice, so a retry would show up in its record as well.
TEST(ApiProxy, MalformedUrlsFailEveryCandidateWithoutSendingAnything) {
  FakeServer beta(json(200));
  ApiProxySettings settings;
  settings.servers = {beta.origin(), beta.origin()};
  const std::string urls[] = {"/api/v1/a b", "/api/v1/a\r\nX-Injected: 1", std::string("/api/v1/\0a", 9),
                              "http://exa mple.com/", "https://"};
  for (const auto& url : urls) {
    Outcome outcome = desktop_api_request(get(url), settings);
    ASSERT_FALSE(outcome.ok) << url;
    EXPECT_EQ(outcome.error.rfind("Falha ao acessar ", 0), 0u) << outcome.error;
  }
  EXPECT_TRUE(beta.seen().empty());
}

// The same silence is tried twice: first with another server to move on to, then as the last
// candidate, where the stall itself becomes the error the page sees.
TEST(ApiProxy, GivesUpOnASilentServerAndMovesOn) {
  SilentServer silent;
  FakeServer production(json(200, "{\"from\":\"production\"}"));
  ApiProxySettings settings;
  settings.servers = {silent.origin(), production.origin()};
  settings.stall_timeout_s = 1;
  Outcome outcome = desktop_api_request(get("/api/v1/x"), settings);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.value["body"], "{\"from\":\"production\"}");

  settings.servers = {silent.origin()};
  outcome = desktop_api_request(get("/api/v1/x"), settings);
  ASSERT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error.rfind("Falha ao acessar " + silent.origin() + "/api/v1/x: ", 0), 0u) << outcome.error;
}

// The body never ends by itself, so only the size limit can stop the call. Since beta had already
// begun to answer, the error speaks of reading the response, not of reaching the server, and
// production must not be asked.
TEST(ApiProxy, AnEndlessBodyIsCutAtTheBoundAndNotSentElsewhere) {
  FakeServer beta([](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
      static const std::string chunk(16 * 1024, ' ');
      // write() fails once the client has gone, and returning that result ends the stream.
      // Otherwise the handler would go on for ever and the server could not stop.
      return sink.write(chunk.data(), chunk.size());
    });
  });
  FakeServer production(json(200));
  ApiProxySettings settings;
  settings.servers = {beta.origin(), production.origin()};
  // 1 << 20 is 1,048,576 bytes, which is 64 of the 16 KiB chunks, so the limit is reached quickly.
  settings.max_body_bytes = 1 << 20;
  DesktopApiRequest r = get("/api/v1/export");
  r.method = "POST";
  Outcome outcome = desktop_api_request(r, settings);
  ASSERT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error.rfind("Falha ao ler a resposta de " + beta.origin() + "/api/v1/export: ", 0), 0u)
      << outcome.error;
  EXPECT_TRUE(production.seen().empty());
}

TEST(ApiProxy, RedirectsAreFollowed) {
  // Declared before beta because beta's answer refers to it; in reverse order of destruction, beta
  // stops first.
  FakeServer target(json(200, "{\"moved\":true}"));
  FakeServer beta(
      [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(target.origin() + "/api/v1/new", 302); });
  ApiProxySettings settings;
  settings.servers = {beta.origin()};
  Outcome outcome = desktop_api_request(get("/api/v1/old"), settings);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.value["body"], "{\"moved\":true}");
  EXPECT_EQ(target.seen().at(0).target, "/api/v1/new");
}

// A 307 asks for the same method and body at the new address. With an empty body the redirect is
// followed, but the session, CSRF and organization headers are left behind, because the other port
// is a different origin.
TEST(ApiProxy, TheSessionAndOrganizationStayWithTheFirstServerAcrossARedirect) {
  FakeServer target(json(200, "{\"moved\":true}"));
  FakeServer beta(
      [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(target.origin() + "/api/v1/new", 307); });
  ApiProxySettings settings;
  settings.servers = {beta.origin()};
  DesktopApiRequest r = get("/api/v1/old");
  r.method = "POST";
  r.body = "";
  r.headers = {{"Authorization", "Bearer a"}, {"X-CSRF-Token", "c"}, {"X-Organization-ID", "7"}, {"Accept", "x/y"}};
  Outcome outcome = desktop_api_request(r, settings);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  EXPECT_EQ(outcome.value["status"], 200);
  ASSERT_EQ(target.seen().size(), 1u);
  // These are copies. seen() returns a temporary, so references into it would be dangling on the
  // next line.
  const Seen first = beta.seen().at(0), moved = target.seen().at(0);
  for (const char* name : {"Authorization", "X-CSRF-Token", "X-Organization-ID"}) {
    EXPECT_TRUE(first.headers.count(name)) << name;
    EXPECT_FALSE(moved.headers.count(name)) << name;
  }
  EXPECT_EQ(moved.method, "POST");
  // Headers that carry no identity still travel, so the proxy must remove the named ones rather
  // than drop them all.
  EXPECT_EQ(moved.headers.find("Accept")->second, "x/y");

  // A body (a password, a refresh token) stays too: the page gets the redirect itself.
  r.body = "{\"refresh_token\":\"r\"}";
  outcome = desktop_api_request(r, settings);
  ASSERT_TRUE(outcome.ok) << outcome.error;
  // The call still succeeds: the 307 is handed over as an ordinary answer with its location, and
  // the target's count stays at 1 from the first half.
  EXPECT_EQ(outcome.value["status"], 307);
  EXPECT_EQ(outcome.value["headers"]["location"], target.origin() + "/api/v1/new");
  EXPECT_EQ(target.seen().size(), 1u);
}

// Takes every connection and never answers; counts those the client has closed.
class HoldingServer {
 public:
  HoldingServer() {
    fd_ = testing::loopback_socket(port_, 1024);
    thread_ = std::thread([this] {
      // Entry 0 is the listening socket and the clients follow it, so the loops over connections
      // start at 1.
      std::vector<pollfd> fds{{fd_, POLLIN, 0}};
      while (!stopping_) {
        // The 20 ms limit lets the loop notice stopping_ even when nothing arrives.
        if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
        if (fds[0].revents & POLLIN) {
          int conn = accept(fd_, nullptr, nullptr);
          // The new entry has no events set yet, so the loop below skips it until the next poll;
          // reading from it now could block.
          if (conn >= 0) fds.push_back({conn, POLLIN, 0});
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
          char buf[4096];
          // Request bytes are read and thrown away. A result of 0 or less means that the client
          // closed or reset the connection, and only then does the code below drop and count it.
          if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || recv(fds[i].fd, buf, sizeof buf, 0) > 0) continue;
          close(fds[i].fd);
          // The decrement makes up for the loop's own increment. Erasing entry 2 moves entry 3
          // into its place; i falls to 1 and rises to 2 again, so the moved entry is not skipped.
          fds.erase(fds.begin() + std::ptrdiff_t(i--));
          ++closed_;
        }
        open_ = int(fds.size()) - 1;
      }
      // Connections still held at the end are closed without being counted, since it was not the
      // client that closed them.
      for (std::size_t i = 1; i < fds.size(); ++i) close(fds[i].fd);
    });
  }
  ~HoldingServer() {
    // The flag has to be set before the join, or the thread would never leave its loop. The
    // listening socket is closed last, when nothing polls it any more.
    stopping_ = true;
    thread_.join();
    close(fd_);
  }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int open() const { return open_; }
  int closed() const { return closed_; }

 private:
  int fd_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> open_{0}, closed_{0};
};

// Page calls made through the dispatcher, each answer recorded.
class PageCalls {
 public:
  // All calls of one PageCalls share its scope, so cancelling that scope ends them together. The
  // responders capture `this`, so the object must outlive the answers it is waiting for.
  explicit PageCalls(std::shared_ptr<platform::http::Scope> page) : page_(std::move(page)) {}

  // Calls `desktop_api_request` for `url`; the future gets the answer (ok, then value or error).
  std::future<std::pair<bool, std::string>> call(const std::string& method, const std::string& url) {
    // Shared with the responder, because the answer may come long after call() has returned.
    auto promise = std::make_shared<std::promise<std::pair<bool, std::string>>>();
    auto answered = promise->get_future();
    platform::Invocation invocation;
    invocation.command = "desktop_api_request";
    invocation.args = {{"method", method}, {"url", url}, {"headers", platform::Json::object()}, {"body", "{}"}};
    invocation.page = page_;
    invocation.responder = std::make_shared<platform::Responder>([this, promise](bool ok, std::string payload) {
      // Counted before the future is released, so a test that has the answer also sees it in
      // answers(). A second answer to the same call would make set_value throw, so double answers
      // do not pass unnoticed.
      ++answers_;
      promise->set_value({ok, std::move(payload)});
    });
    EXPECT_TRUE(dispatch::invoke_handler(invocation));
    return answered;
  }
  int answers() const { return answers_; }

 private:
  std::shared_ptr<platform::http::Scope> page_;
  std::atomic<int> answers_{0};
};

TEST(ApiProxy, NoCallWaitsBehindAnotherAndAPageThatGoesEndsItsOwn) {
  HoldingServer slow;
  FakeServer fast(json(200, "{\"fast\":true}"));
  auto gone = std::make_shared<platform::http::Scope>();
  auto shown = std::make_shared<platform::http::Scope>();
  PageCalls old_page(gone), new_page(shown);
  // More calls than any pool of threads would hold, each held by a server that never answers.
  std::vector<std::future<std::pair<bool, std::string>>> held;
  // Odd numbers send GET and even ones POST, 75 of each, so calls that may be repeated and calls
  // that may not are both left hanging.
  for (int i = 0; i < 150; ++i) held.push_back(old_page.call(i % 2 ? "GET" : "POST", slow.origin() + "/api/v1/slow"));
  for (int i = 0; i < 3; ++i) {
    // get() blocks until the answer comes. If calls queued behind one another, these would be
    // stuck behind the 150 that are held.
    auto [ok, value] = old_page.call("GET", fast.origin() + "/api/v1/fast").get();
    EXPECT_TRUE(ok) << value;
    EXPECT_NE(value.find("fast"), std::string::npos) << value;
  }
  // Nothing the server holds has been answered while the small calls were.
  EXPECT_EQ(old_page.answers(), 3);

  // The old page goes: its calls end, each answered once, and the new page's call is answered.
  gone->cancel();
  for (auto& answer : held) {
    auto [ok, value] = answer.get();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(value.starts_with("A requisição foi cancelada")) << value;
  }
  // The 3 quick answers plus the 150 cancelled ones. A higher number would mean that some call was
  // answered twice.
  EXPECT_EQ(old_page.answers(), 153);
  // And their connections are closed, not left to the server's patience.
  while (slow.closed() < 150) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(slow.open(), 0);
  auto [ok, value] = new_page.call("POST", fast.origin() + "/api/v1/sales").get();
  EXPECT_TRUE(ok) << value;
  // A call made for a page already gone sends nothing.
  EXPECT_FALSE(old_page.call("POST", fast.origin() + "/api/v1/sales").get().first);
  // Three quick calls from the old page and one from the new. The call made after the cancellation
  // must not add a fifth.
  EXPECT_EQ(fast.seen().size(), 4u);
}

}  // namespace
}  // namespace quorvanta::commands
