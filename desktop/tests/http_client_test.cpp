/*
 * Runs the HTTP client against small servers on loopback and checks what it sends, what it refuses
 * and what it hands back. `perform` takes a `Request` and gives a `Result`: a full response, or an
 * error that may still carry the head of the answer. `follow` decides on a redirect without any
 * network, so its rules are tested on their own first and then through `perform`. Ordinary answers
 * come from httplib; the raw socket servers send answers byte for byte or leave them unfinished.
 * Each server runs on its own thread and is stopped and joined by its destructor.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "support/loopback_socket.h"
#include "support/tls_server.h"

namespace quorvanta::platform::http {
namespace {

// A real server on a free port for one test. Handlers are added after construction and must all be
// in place before the first request, because the server thread reads them without a lock.
class Loopback {
 public:
  Loopback() {
    port_ = server.bind_to_any_port("127.0.0.1");
    // The constructor returns only when the loop runs. Otherwise a short test could reach `stop`
    // before the loop had begun and the join might then wait for good.
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Loopback() {
    server.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  httplib::Server server;

 private:
  int port_ = 0;
  std::thread thread_;
};

// Answers each connection with `head` once it has read a request head, then holds it open
// without sending more until the server goes.
class HeldServer {
 public:
  // The thread starts last, as it uses the socket and the head that are set before it.
  explicit HeldServer(std::string head) : head_(std::move(head)) {
    fd_ = testing::loopback_socket(port_, 8);
    thread_ = std::thread([this] {
      std::vector<int> held;
      // Ends when `accept` fails, which the destructor brings about. Until then the connections
      // stay open, so the client sees neither more bytes nor an end.
      for (int conn; (conn = accept(fd_, nullptr, nullptr)) >= 0;) {
        testing::read_request_head(conn);
        // Without MSG_NOSIGNAL, a client that has already hung up would raise SIGPIPE and end the
        // whole test program.
        send(conn, head_.data(), head_.size(), MSG_NOSIGNAL);
        held.push_back(conn);
      }
      for (int conn : held) close(conn);
    });
  }
  ~HeldServer() {
    // Shutting the socket down wakes the thread blocked in `accept`. The descriptor is closed only
    // after the join, so the thread never works with a number that has been given to something
    // else.
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    close(fd_);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  std::string head_;
  int fd_;
  int port_;
  std::thread thread_;
};

// Gives the first header with exactly this name, case included. The marker keeps an absent header
// apart from one with an empty value.
std::string header(const Response& r, const std::string& name) {
  for (const auto& h : r.headers)
    if (h.name == name) return h.value;
  return "<absent>";
}

TEST(HttpClient, KeepsOnlyTheFinalAnswersHeadersAcrossRedirects) {
  Loopback lo;
  lo.server.Get("/old", [&](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-From", "redirect");
    res.set_redirect(lo.url("/new"), 301);
  });
  lo.server.Get("/new", [](const httplib::Request& req, httplib::Response& res) {
    res.set_header("X-Echo", req.get_header_value("X-Empty") + "|" + req.get_header_value("Accept"));
    res.set_content(std::string(4096, 'a'), "text/plain");  // compressible: comes back gzip-coded
  });
  Request req;
  req.url = lo.url("/old");
  req.headers = {{"X-Empty", ""}, {"Accept-Encoding", "gzip"}};
  Result result = perform(req);
  ASSERT_TRUE(result.response) << result.error;
  EXPECT_EQ(result.response->status, 200u);
  EXPECT_EQ(header(*result.response, "X-From"), "<absent>");
  EXPECT_EQ(header(*result.response, "X-Echo"), "|*/*");
  EXPECT_EQ(header(*result.response, "Content-Encoding"), "gzip");
  // The body arrives decoded although the Content-Encoding header still says gzip, so a caller
  // must not decode it again.
  EXPECT_EQ(result.response->body, std::string(4096, 'a'));
}

// `follow` returns either the next request or the reason for refusing. 307 and 308 keep method and
// body; 302 and 303 turn this POST into a GET and drop the body along with its content-type. On
// another origin the four headers that carry identity go as well. The origin includes the port, so
// `:8443` is a different one, while the host compares without case, so `API.example` is the same.
TEST(HttpClient, ARedirectKeepsCredentialsWithTheirOriginAndNeverStepsDownToHttp) {
  Request post;
  post.method = "POST";
  post.url = "https://api.example/v1/sales";
  post.body = "{}";
  post.headers = {{"authorization", "Bearer a"}, {"cookie", "s=1"},     {"x-csrf-token", "c"},
                  {"x-organization-id", "7"},    {"content-type", "j"}, {"accept", "*/*"}};
  const auto names = [](const Request& r) {
    std::string out;
    for (const auto& h : r.headers) out += h.name + ",";
    return out;
  };
  struct Case {
    unsigned status;
    std::string location;
    std::string refused;  // empty: followed
    std::string method, headers, body;
  };
  const std::string all = "authorization,cookie,x-csrf-token,x-organization-id,content-type,accept,";
  const Case cases[] = {
      {307, "https://api.example/v2/sales", "", "POST", all, "{}"},
      {308, "https://API.example/v2", "", "POST", all, "{}"},
      {307, "https://other.example/v2", "", "POST", "content-type,accept,", "{}"},
      {307, "https://api.example:8443/v2", "", "POST", "content-type,accept,", "{}"},
      {302, "https://api.example/done", "", "GET", "authorization,cookie,x-csrf-token,x-organization-id,accept,", ""},
      {303, "https://other.example/done", "", "GET", "accept,", ""},
      {301, "http://api.example/v1/sales", "refused a redirect from https to http", "", "", ""},
      {307, "HTTP://api.example/", "refused a redirect from https to HTTP", "", "", ""},
  };
  for (const auto& c : cases) {
    const auto next = follow(post, c.status, c.location);
    if (!c.refused.empty()) {
      ASSERT_TRUE(std::holds_alternative<std::string>(next)) << c.location;
      EXPECT_EQ(std::get<std::string>(next), c.refused);
      continue;
    }
    // The message is built only when the assertion fails, and then the variant does hold the
    // string that `std::get` asks for.
    ASSERT_TRUE(std::holds_alternative<Request>(next)) << c.location << ": " << std::get<std::string>(next);
    const Request& r = std::get<Request>(next);
    EXPECT_EQ(r.url, c.location);
    EXPECT_EQ(r.method, c.method) << c.status << " " << c.location;
    EXPECT_EQ(names(r), c.headers) << c.status << " " << c.location;
    EXPECT_EQ(r.body, c.body) << c.status << " " << c.location;
  }
  // Plain http may go on to https or to another http server.
  Request plain = post;
  plain.url = "http://127.0.0.1:3005/x";
  EXPECT_TRUE(std::holds_alternative<Request>(follow(plain, 307, "https://api.example/x")));
}

// `follow` itself would keep the body on a 307 to another origin; `perform` stops there and
// returns the redirect as the answer. What counts is whether a body would travel: the POST with a
// 302 becomes a GET without one and is followed, as is a 307 with an empty body. The PUT with a
// 301 keeps its body, so it stops.
TEST(HttpClient, ABodyIsNeverCarriedToAnotherOriginByARedirect) {
  struct Case {
    const char* method;
    int status;
    const char* body;
    bool same_origin;
    unsigned answered;  // the redirect itself, or 200 from where it led
    const char* arrived;
  };
  const Case cases[] = {
      {"POST", 307, "password=x", false, 307, ""},
      {"PUT", 308, "{\"refresh\":1}", false, 308, ""},
      {"PUT", 301, "{\"refresh\":1}", false, 301, ""},
      {"POST", 302, "password=x", false, 200, "GET:"},
      {"POST", 307, "password=x", true, 200, "POST:password=x"},
      {"POST", 307, "", false, 200, "POST:"},
  };
  for (const auto& c : cases) {
    Loopback first, other;
    std::mutex mutex;
    std::string arrived;
    auto record = [&](const httplib::Request& req, httplib::Response& res) {
      // The handlers run on server threads while the test reads `arrived` on its own.
      std::lock_guard lock(mutex);
      arrived = req.method + ":" + req.body;
      res.set_content("{}", "application/json");
    };
    // Both servers record at `/to`, so a request that went to either one is seen, and an empty
    // `arrived` means that none was followed.
    for (Loopback* lo : {&first, &other}) {
      lo->server.Get("/to", record);
      lo->server.Post("/to", record);
      lo->server.Put("/to", record);
    }
    const std::string target = (c.same_origin ? first : other).url("/to");
    auto redirect = [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(target, c.status); };
    first.server.Post("/from", redirect);
    first.server.Put("/from", redirect);
    Request req;
    req.method = c.method;
    req.url = first.url("/from");
    req.body = c.body;
    req.send_empty_body = true;
    Result result = perform(req);
    ASSERT_TRUE(result.response) << c.method << " " << c.status << ": " << result.error;
    EXPECT_EQ(result.response->status, c.answered) << c.method << " " << c.status;
    // A redirect that is not followed comes back with its Location, so the caller can see where it
    // led.
    if (c.answered == unsigned(c.status)) {
      EXPECT_EQ(header(*result.response, "Location"), target);
    }
    std::lock_guard lock(mutex);
    EXPECT_EQ(arrived, c.arrived) << c.method << " " << c.status;
  }
}

// `may_have_arrived` tells a caller whether the server might already have acted on a request that
// failed. Here no connection came about, so it has to be false.
TEST(HttpClient, AConnectionRefusedNeverReachedAServer) {
  Request req;
  req.url = "http://127.0.0.1:9/x";  // the discard port: nothing listens on loopback
  Result refused = perform(req);
  EXPECT_FALSE(refused.response);
  EXPECT_FALSE(refused.may_have_arrived) << refused.error;
}

// The server would answer `/x` with 200, so a request that slipped through would show as a
// response. Each case must end with an error text and without even a head.
TEST(HttpClient, RefusesWhatItMustNotSend) {
  Loopback lo;
  lo.server.Get("/x",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  struct Case {
    const char* name;
    Request request;
  } cases[] = {
      {"plain http when https only",
       [&] {
         Request r;
         r.url = lo.url("/x");
         r.https_only = true;
         return r;
       }()},
      {"line break in a header value",
       [&] {
         Request r;
         r.url = lo.url("/x");
         // Written out as it stands, this value would end its line and add a second header, X-B.
         r.headers = {{"X-A", "1\r\nX-B: 2"}};
         return r;
       }()},
      {"colon in a header name",
       [&] {
         Request r;
         r.url = lo.url("/x");
         // A header name ends at its first colon, so this would arrive as `X-A` with a value of `:
         // 1`.
         r.headers = {{"X-A:", "1"}};
         return r;
       }()},
      {"space in the URL",
       [&] {
         Request r;
         // Spaces separate the parts of the request line, so one inside the URL would break it
         // apart.
         r.url = lo.url("/x y");
         return r;
       }()},
      {"another scheme",
       [] {
         Request r;
         r.url = "file:///etc/hostname";
         return r;
       }()},
  };
  for (const auto& c : cases) {
    Result result = perform(c.request);
    EXPECT_FALSE(result.response) << c.name;
    EXPECT_FALSE(result.head) << c.name;
    EXPECT_FALSE(result.error.empty()) << c.name;
  }
}

// The bound is inclusive: 100000 bytes fail against 1000 and pass against exactly 100000. On
// failure there is no response, but status and headers stay in `head`, whose body is empty so that
// a cut-off one is never taken for the whole.
TEST(HttpClient, ABodyOverTheBoundFailsButKeepsTheHead) {
  Loopback lo;
  lo.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Id", "7");
    res.set_content(std::string(100000, 'x'), "application/octet-stream");
  });
  Request req;
  req.url = lo.url("/big");
  req.max_body_bytes = 1000;
  Result result = perform(req);
  EXPECT_FALSE(result.response);
  EXPECT_EQ(result.error, "response body exceeds 1000 bytes");
  ASSERT_TRUE(result.head);
  EXPECT_EQ(result.head->status, 200u);
  EXPECT_EQ(header(*result.head, "X-Id"), "7");
  EXPECT_TRUE(result.head->body.empty());

  req.max_body_bytes = 100000;
  result = perform(req);
  ASSERT_TRUE(result.response) << result.error;
  EXPECT_EQ(result.response->body.size(), 100000u);
}

TEST(HttpClient, ABodyAnnouncedOverTheBoundIsRefusedBeforeItIsRead) {
  // Announces 100000000000 bytes and sends four, then goes quiet. A client that counted only what
  // arrives would never reach the bound and would fail later with another error text.
  HeldServer server(
      "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nX-Id: 7\r\n"
      "Content-Length: 100000000000\r\n\r\nxxxx");
  Request req;
  req.url = server.url("/big");
  req.max_body_bytes = 1000;
  req.low_speed_limit_s = 2;  // what ends the transfer when the announcement is not believed
  Result result = perform(req);
  EXPECT_FALSE(result.response);
  EXPECT_EQ(result.error, "response body exceeds 1000 bytes");
  ASSERT_TRUE(result.head);
  EXPECT_EQ(header(*result.head, "X-Id"), "7");

  // An answer to HEAD announces what a GET would get and has no body to refuse.
  req.method = "HEAD";
  result = perform(req);
  ASSERT_TRUE(result.response) << result.error;
  EXPECT_EQ(result.response->status, 200u);
}

// Settings from one request must not leak into the next on the same client, so the order of the
// rows matters: a PUT with a body, a PUT without one, then a GET. The empty PUT still announces a
// length of 0, while the GET sends no Content-Length at all, which the handler prints as 0 for
// false.
TEST(HttpClient, OneClientServesSeveralRequests) {
  Loopback lo;
  lo.server.Put("/p", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.method + ":" + req.body + ":" + req.get_header_value("Content-Length"), "text/plain");
  });
  lo.server.Get("/g", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.method + ":" + std::to_string(req.has_header("Content-Length")), "text/plain");
  });
  std::string error;
  auto client = Client::create(error);
  ASSERT_TRUE(client) << error;
  struct Case {
    const char* method;
    const char* path;
    std::string body;
    const char* answer;
  } cases[] = {
      {"PUT", "/p", "abc", "PUT:abc:3"},
      {"PUT", "/p", "", "PUT::0"},
      {"GET", "/g", "", "GET:0"},  // no leftover body or method from the requests before
  };
  for (const auto& c : cases) {
    Request req;
    req.method = c.method;
    req.url = lo.url(c.path);
    req.body = c.body;
    Result result = client->perform(req);
    ASSERT_TRUE(result.response) << result.error;
    EXPECT_EQ(result.response->body, c.answer);
  }
}

// Answers one connection with `answer`, byte for byte.
class Scripted {
 public:
  explicit Scripted(std::string answer) : answer_(std::move(answer)) {
    fd_ = testing::loopback_socket(port_, 1);
    thread_ = std::thread([this] {
      int conn = accept(fd_, nullptr, nullptr);
      // Reached when the destructor shuts the socket down before any client has connected.
      if (conn < 0) return;
      char buf[4096];
      (void)recv(conn, buf, sizeof buf, 0);
      send(conn, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      close(conn);
    });
  }
  ~Scripted() {
    shutdown(fd_, SHUT_RDWR);
    thread_.join();
    close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  std::string answer_;
  int fd_;
  int port_;
  std::thread thread_;
};

// The 100 answer comes first and its headers must not mix with those of the final one. The folded
// value, `a` and an indented `b` on the next line, is joined with one space. X-Sum follows the
// last chunk, so it is a trailer and stays out of the headers. The chunk of size 2 gives the body
// `{}`.
TEST(HttpClient, SkipsInterimAnswersFoldsLinesAndLeavesTrailersOut) {
  Scripted server(
      "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n"
      "HTTP/1.1 200 OK\r\nX-Folded: a\r\n  b\r\nTransfer-Encoding: chunked\r\nTrailer: X-Sum\r\n\r\n"
      "2\r\n{}\r\n0\r\nX-Sum: 9\r\n\r\n");
  Request req;
  req.url = server.url();
  Result result = perform(req);
  ASSERT_TRUE(result.response) << result.error;
  EXPECT_EQ(result.response->body, "{}");
  EXPECT_EQ(header(*result.response, "X-Interim"), "<absent>");
  EXPECT_EQ(header(*result.response, "X-Folded"), "a b");
  EXPECT_EQ(header(*result.response, "X-Sum"), "<absent>");
}

// The request is a POST with a body, so anything sent too early would reach the server and be
// counted. The handshake fails first, which is why `may_have_arrived` is false and the server has
// seen no request.
TEST(HttpClient, VerifiesServerCertificates) {
  testing::UntrustedTlsServer server;
  Request req;
  req.url = server.origin() + "/x";
  req.https_only = true;
  req.method = "POST";
  req.body = "{}";
  Result result = perform(req);

  // A certificate the system does not trust is refused before anything is sent.
  EXPECT_FALSE(result.response);
  EXPECT_FALSE(result.head);
  // Only this word is looked for, since the rest of the text depends on the TLS library.
  EXPECT_NE(result.error.find("certificate"), std::string::npos) << result.error;
  EXPECT_FALSE(result.may_have_arrived);
  EXPECT_EQ(server.requests(), 0);
}

}  // namespace
}  // namespace quorvanta::platform::http
