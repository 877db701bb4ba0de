#include "lib/commands/api_proxy.h"

#include <utility>

#include "build_config.h"
#include "lib/commands/api_proxy_rules.h"
#include "lib/text/base64.h"
#include "lib/text/charset.h"
#include "platform/http_client.h"

namespace quorvanta::commands {
namespace {

namespace http = platform::http;

// The HTML test on raw bytes, decoding only as much of the start as it needs.
bool raw_looks_like_html(std::string_view content_type, std::string_view raw) {
  if (content_type.find("text/html") != std::string_view::npos) return true;
  const std::string charset = text::charset_parameter(content_type).value_or("");
  const text::Encoding encoding = text::encoding_for_label(charset).value_or(text::utf8());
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

}  // namespace

ApiProxySettings default_api_proxy_settings() {
  ApiProxySettings settings;
  for (auto origin : config::kApiServers) settings.servers.emplace_back(origin);
  return settings;
}

Outcome desktop_api_request(const DesktopApiRequest& request) {
  static const ApiProxySettings settings = default_api_proxy_settings();
  return desktop_api_request(request, settings);
}

Outcome desktop_api_request(const DesktopApiRequest& request, const ApiProxySettings& settings) {
  http::Request out;
  if (request.body) {
    if (!request.body_encoding) {
      if (!text::is_utf8(*request.body)) return Outcome::failure("O corpo da requisição não é texto UTF-8 válido");
      out.body = *request.body;
    } else if (*request.body_encoding == "base64") {
      auto bytes = text::base64_decode(*request.body);
      if (!bytes) return Outcome::failure("O corpo da requisição não é Base64 válido");
      out.body = std::move(*bytes);
    } else {
      return Outcome::failure("Codificação de corpo desconhecida: " + *request.body_encoding);
    }
    out.send_empty_body = true;
  }
  bool base64_answer = false;
  if (request.response_encoding) {
    if (*request.response_encoding != "base64")
      return Outcome::failure("Codificação de resposta desconhecida: " + *request.response_encoding);
    base64_answer = true;
  }

  std::string error;
  auto client = http::Client::create(error);
  if (!client) return Outcome::failure(error);

  out.method = proxy::method_for(request.method);
  out.headers = proxy::outgoing_headers(request.headers);
  out.connect_timeout_ms = settings.connect_timeout_ms;
  out.low_speed_limit_s = settings.stall_timeout_s;
  out.timeout_ms = settings.attempt_timeout_ms;
  out.max_body_bytes = settings.max_body_bytes;

  const bool writes = out.method == "POST" || out.method == "PUT" || out.method == "PATCH" || out.method == "DELETE";
  std::string last_failure = "Nenhum servidor de API configurado";
  for (auto& url : proxy::candidate_urls(request.url, settings.servers)) {
    out.url = std::move(url);
    http::Result result = client->perform(out);
    const bool body_read = result.response.has_value();
    if (!body_read && !result.head) {
      last_failure = join({"Falha ao acessar ", out.url, ": ", result.error});
      // A write that may have reached a server is never sent to a second one.
      if (writes && result.may_have_arrived) return Outcome::failure(std::move(last_failure));
      continue;
    }
    http::Response& answer = body_read ? *result.response : *result.head;

    Json headers = Json::object();
    std::string content_type;
    for (auto& [name, value] : proxy::response_headers(answer.headers)) {
      if (name == "content-type") content_type = value;
      headers[name] = std::move(value);
    }
    std::string body;
    bool html;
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
      if (writes) return Outcome::failure(std::move(last_failure));
      continue;
    }
    // The server took the request: it is not sent again elsewhere, and a body cut
    // short is a failure rather than an empty success.
    if (!body_read) return Outcome::failure(join({"Falha ao ler a resposta de ", out.url, ": ", result.error}));

    Json response = Json::object();
    response["status"] = answer.status;
    response["ok"] = answer.status >= 200 && answer.status <= 299;
    response["headers"] = std::move(headers);
    response["body"] = std::move(body);
    return Outcome::success(std::move(response));
  }
  return Outcome::failure(std::move(last_failure));
}

}  // namespace quorvanta::commands
