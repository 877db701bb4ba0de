/*
 * Stateless rules for both directions of a proxied call. On the way out they build the candidate
 * URLs, normalize the method and filter the page's headers; on the way back they filter the
 * server's headers and recognize HTML sent in place of an API answer. Both header filters share
 * the name test but differ in the values they accept. Input that breaks a rule is dropped or
 * replaced by a default, not reported.
 */
#include "lib/commands/api_proxy_rules.h"

#include <cstdint>

#include "text/ascii.h"
#include "text/utf8.h"

namespace quorvanta::commands::proxy {
namespace {

// Unicode White_Space.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Full upper case of the code points whose upper case is plain ASCII; any other
// non-ASCII code point cannot be part of a method name.
std::string_view ascii_upper_of(char32_t c) {
  // One code point can give several letters: "PO" followed by U+FB06 becomes "POST". An empty
  // result means that no mapping exists.
  switch (c) {
    case 0x00DF:
      return "SS";
    case 0x0131:
      return "I";
    case 0x017F:
      return "S";
    case 0xFB00:
      return "FF";
    case 0xFB01:
      return "FI";
    case 0xFB02:
      return "FL";
    case 0xFB03:
      return "FFI";
    case 0xFB04:
      return "FFL";
    case 0xFB05:
    case 0xFB06:
      return "ST";
    default:
      return {};
  }
}

bool is_token_char(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~':
      return true;
    default:
      return false;
  }
}

// Control bytes are refused because a CR or LF would end the header line early. Bytes from 0x80 up
// pass, so UTF-8 values can be sent.
bool is_sendable_value(std::string_view v) {
  for (unsigned char c : v)
    if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

// Stricter than is_sendable_value: bytes above 0x7E are refused as well, because these values
// become JSON strings and a server's header bytes need not be UTF-8.
bool is_visible_value(std::string_view v) {
  for (unsigned char c : v)
    if ((c < 0x20 && c != '\t') || c > 0x7E) return false;
  return true;
}

}  // namespace

std::vector<std::string> candidate_urls(std::string_view url, std::span<const std::string> servers) {
  // An absolute URL is the sole candidate and the server list is ignored. For other input a
  // missing slash is added, so "users" and "/users" give the same candidates and an empty url
  // gives "/". An empty server list gives no candidates.
  if (url.starts_with("http://") || url.starts_with("https://")) return {std::string(url)};
  std::string path = url.starts_with("/") ? std::string(url) : "/" + std::string(url);
  std::vector<std::string> out;
  out.reserve(servers.size());
  for (const auto& origin : servers) out.push_back(origin + path);
  return out;
}

std::string_view method_for(std::string_view method) {
  static constexpr std::string_view kMethods[] = {"POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS"};
  std::string upper;
  // The longest known name, "OPTIONS", has 7 letters, so reading stops once upper is longer and
  // cannot match. A mapping adds at most 3 letters, which keeps upper within 10 however long the
  // input is. read_code_point advances i.
  for (std::size_t i = 0; i < method.size() && upper.size() <= 7;) {
    char32_t c = text::read_code_point(method, i);
    if (c < 0x80) {
      upper += text::ascii_upper(char(c));
    } else if (auto mapped = ascii_upper_of(c); !mapped.empty()) {
      upper += mapped;
    } else {
      return "GET";
    }
  }
  // Returns the view from the static table; a view of upper would dangle after the return.
  for (auto m : kMethods)
    if (upper == m) return m;
  return "GET";
}

bool is_header_name(std::string_view name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (!is_token_char(c)) return false;
  return true;
}

// Compares exactly, so the caller has to lower-case the name first.
bool is_forbidden_header(std::string_view lower_name) {
  // Framing and the connection are the HTTP client's to set: a page's Content-Length or
  // Transfer-Encoding would let the body carry a second request. Cookies are the client's too.
  static constexpr std::string_view kForbidden[] = {
      "host",    "origin", "content-length", "transfer-encoding", "connection", "keep-alive", "te", "trailer",
      "upgrade", "expect", "cookie",         "proxy-connection",
  };
  for (auto name : kForbidden)
    if (lower_name == name) return true;
  // The prefix also covers names outside the list, such as proxy-authorization.
  return lower_name.starts_with("proxy-");
}

std::vector<platform::http::Header> outgoing_headers(const std::map<std::string, std::string>& headers) {
  std::vector<platform::http::Header> out;
  out.reserve(headers.size());
  for (const auto& [name, value] : headers) {
    // A bad header is left out on its own; the request still goes ahead with the others.
    if (!is_header_name(name) || !is_sendable_value(value)) continue;
    std::string lower = text::ascii_lowered(name);
    if (is_forbidden_header(lower)) continue;
    out.push_back({std::move(lower), value});
  }
  return out;
}

std::map<std::string, std::string> response_headers(const std::vector<platform::http::Header>& headers) {
  std::map<std::string, std::string> out;
  for (const auto& h : headers) {
    // A name that is no token cannot be carried as text to the page.
    if (!is_header_name(h.name) || !is_visible_value(h.value)) continue;
    // Reached by valid values only, so a later invalid one does not erase an earlier valid one.
    out[text::ascii_lowered(h.name)] = h.value;
  }
  return out;
}

std::size_t leading_white_space(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // read_code_point moves i past the character, so its start is kept for the return: for U+3000
    // followed by "<" the result is 3, the byte length of the space. Text of white space alone
    // returns its full size, which keeps substr in looks_like_html within range.
    std::size_t at = i;
    if (!is_white_space(text::read_code_point(text, i))) return at;
  }
  return i;
}

bool looks_like_html(std::string_view content_type, std::string_view body_text) {
  if (content_type.find("text/html") != std::string_view::npos) return true;
  // The body is tested as well because an HTML page may arrive with another content type or none.
  // A caller that has already tested the type passes an empty one.
  std::string_view rest = body_text.substr(leading_white_space(body_text));
  return text::ascii_istarts_with(rest, "<!doctype html") || text::ascii_istarts_with(rest, "<html");
}

}  // namespace quorvanta::commands::proxy
