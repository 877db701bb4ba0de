/*
 * Sends one page request to its candidate URLs in turn until an answer is accepted or a failure is
 * final. The asynchronous overload with settings checks the arguments, fills a Call and starts
 * attempt(); each transfer result reaches judge(), which either ends the call through done or goes
 * back to attempt() for the next candidate. The Call holds all state between attempts and lives
 * through the pointer in the transfer callback. The other two overloads only supply default
 * settings or wait on a promise.
 */
#include "lib/commands/api_proxy.h"

#include <future>
#include <memory>
#include <utility>

#include "build_config.h"
#include "lib/commands/api_proxy_rules.h"
#include "platform/http_client.h"
#include "text/base64.h"
#include "text/content_type.h"
#include "text/decode.h"
#include "text/encoding.h"
#include "text/utf8.h"

namespace quorvanta::commands {
namespace {

namespace http = platform::http;

// The HTML test on raw bytes, decoding only as much of the start as it needs.
bool raw_looks_like_html(std::string_view content_type, std::string_view raw) {
  if (content_type.find("text/html") != std::string_view::npos) return true;
  const std::string charset = text::charset_parameter(content_type).value_or("");
  // A charset label that names no known encoding is read as UTF-8.
  const text::Encoding encoding = text::encoding_for_label(charset).value_or(text::utf8());
  // The window grows from 256 to 1024, 4096 and so on, because leading white space can fill it:
  // after 300 spaces the first window shows nothing to compare. The longest marker, "<!doctype
  // html", has 14 bytes, so 64 decoded bytes also leave room for a character cut at the window's
  // end.
  for (std::size_t n = 256;; n *= 4) {
    const bool whole = n >= raw.size();
    const std::string start = text::decode(std::string(raw.substr(0, n)), encoding);
    const std::size_t first = proxy::leading_white_space(start);
    // Enough decoded text after the white space to decide, or all there is.
    if (whole || start.size() - first >= 64) return proxy::looks_like_html({}, start);
  }
}

std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out += p;
  return out;
}

constexpr const char* kCancelled = "A requisição foi cancelada: a página que a fez foi fechada";

// One call: its candidates tried one after another, each attempt on the transfer loop.
struct Call : std::enable_shared_from_this<Call> {
  http::Request out;
  std::vector<std::string> candidates;
  // Index of the candidate to try next; attempt() advances it before sending, so a return from
  // judge() moves on to another server.
  std::size_t next = 0;
  bool writes = false;
  bool base64_answer = false;
  // The answer when the candidate list is empty; each failed attempt that may be followed by
  // another overwrites it, so the page gets the latest reason.
  std::string last_failure = "Nenhum servidor de API configurado";
  std::function<void(Outcome)> done;
  std::shared_ptr<http::Scope> scope;

  void attempt() {
    if (next == candidates.size()) return done(Outcome::failure(std::move(last_failure)));
    out.url = std::move(candidates[next++]);
    // The captured pointer keeps the Call alive once desktop_api_request has returned, which is
    // why a Call has to be created by make_shared. Only out.url differs between attempts; method,
    // headers, body and limits are reused.
    http::start(
        out, [self = shared_from_this()](http::Result result) { self->judge(std::move(result)); }, scope);
  }

  // The order of the tests matters: cancellation first, so that it never leads to another attempt,
  // then no answer at all, then HTML, then a body cut short, and only then success.
  void judge(http::Result result) {
    if (result.cancelled) return done(Outcome::failure(kCancelled));
    const bool body_read = result.response.has_value();
    if (!body_read && !result.head) {
      last_failure = join({"Falha ao acessar ", out.url, ": ", result.error});
      // A write that may have reached a server is never sent to a second one.
      if (writes && result.may_have_arrived) return done(Outcome::failure(std::move(last_failure)));
      return attempt();
    }
    // With only the head received, its headers are still judged: a text/html type sends a read on
    // to the next candidate instead of ending it as a body failure.
    http::Response& answer = body_read ? *result.response : *result.head;

    Json headers = Json::object();
    std::string content_type;
    for (auto& [name, value] : proxy::response_headers(answer.headers)) {
      // Names arrive lower-cased, so the exact comparison is enough. The value is copied here
      // because the next line moves it away.
      if (name == "content-type") content_type = value;
      headers[name] = std::move(value);
    }
    std::string body;
    bool html;
    // The HTML test needs the raw bytes, since Base64 text would hide the markup. The bytes are
    // encoded without a charset conversion, so binary content stays intact.
    if (base64_answer) {
      html = raw_looks_like_html(content_type, answer.body);
      if (!html) body = text::base64_encode(answer.body);
    } else {
      body = text::decode_body(std::move(answer.body), content_type);
      html = proxy::looks_like_html(content_type, body);
    }
    if (html) {
      last_failure = join({out.url, " devolveu HTML para uma rota de API"});
      // Whatever answered (a gateway's error page, a portal) may stand before a server that did
      // the write: a write goes to no other server.
      if (writes) return done(Outcome::failure(std::move(last_failure)));
      return attempt();
    }
    // The server took the request: it is not sent again elsewhere, and a body cut
    // short is a failure rather than an empty success.
    if (!body_read) return done(Outcome::failure(join({"Falha ao ler a resposta de ", out.url, ": ", result.error})));

    Json response = Json::object();
    response["status"] = answer.status;
    // An error status is still a successful Outcome: a JSON 404 reaches the page with ok false and
    // no other server is asked.
    response["ok"] = answer.status >= 200 && answer.status <= 299;
    response["headers"] = std::move(headers);
    response["body"] = std::move(body);
    done(Outcome::success(std::move(response)));
  }
};

}  // namespace

ApiProxySettings default_api_proxy_settings() {
  ApiProxySettings settings;
  for (auto origin : config::kApiServers) settings.servers.emplace_back(origin);
  return settings;
}

void desktop_api_request(const DesktopApiRequest& request, std::function<void(Outcome)> done,
                         std::shared_ptr<platform::http::Scope> scope) {
  // Built once, on the first call, and shared by later ones.
  static const ApiProxySettings settings = default_api_proxy_settings();
  desktop_api_request(request, settings, std::move(done), std::move(scope));
}

void desktop_api_request(const DesktopApiRequest& request, const ApiProxySettings& settings,
                         std::function<void(Outcome)> done, std::shared_ptr<platform::http::Scope> scope) {
  auto call = std::make_shared<Call>();
  http::Request& out = call->out;
  if (request.body) {
    if (!request.body_encoding) {
      if (!text::is_utf8(*request.body))
        return done(Outcome::failure("O corpo da requisição não é texto UTF-8 válido"));
      out.body = *request.body;
    } else if (*request.body_encoding == "base64") {
      auto bytes = text::base64_decode(*request.body);
      if (!bytes) return done(Outcome::failure("O corpo da requisição não é Base64 válido"));
      out.body = std::move(*bytes);
    } else {
      return done(Outcome::failure("Codificação de corpo desconhecida: " + *request.body_encoding));
    }
    // Set for an empty body too, so that a body of "" and no body remain different requests.
    out.send_empty_body = true;
  }
  if (request.response_encoding) {
    if (*request.response_encoding != "base64")
      return done(Outcome::failure("Codificação de resposta desconhecida: " + *request.response_encoding));
    call->base64_answer = true;
  }

  out.method = proxy::method_for(request.method);
  out.headers = proxy::outgoing_headers(request.headers);
  out.connect_timeout_ms = settings.connect_timeout_ms;
  out.low_speed_limit_s = settings.stall_timeout_s;
  out.timeout_ms = settings.attempt_timeout_ms;
  out.max_body_bytes = settings.max_body_bytes;
  // Tested on the normalized method, so "post" counts as a write. GET, HEAD and OPTIONS may go to
  // a further server after any failed attempt that is not a cut body or a cancellation.
  call->writes = out.method == "POST" || out.method == "PUT" || out.method == "PATCH" || out.method == "DELETE";
  call->candidates = proxy::candidate_urls(request.url, settings.servers);
  // Moved only now, because the argument checks above call done directly.
  call->done = std::move(done);
  call->scope = std::move(scope);
  call->attempt();
}

// Must not run on the transfer loop's thread: done is called there, so the wait would block the
// thread that has to answer. When the arguments fail, the promise is set before get_future() and
// keeps its value.
Outcome desktop_api_request(const DesktopApiRequest& request, const ApiProxySettings& settings) {
  std::promise<Outcome> answered;
  desktop_api_request(request, settings, [&answered](Outcome outcome) { answered.set_value(std::move(outcome)); });
  return answered.get_future().get();
}

}  // namespace quorvanta::commands
