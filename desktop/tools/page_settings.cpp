/*
 * Puts build settings into a page shell's HTML before the page is shipped. parse() turns lines of
 * "name=value" into an ordered list. fill() checks each pair, writes it into the JSON block the
 * shell already holds, and adds no-script fallbacks for the tags that are fully set. Both report
 * bad input by throwing std::invalid_argument, so a caller gets a complete page or none.
 */
#include "page_settings.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace quorvanta::page_settings {

namespace {

using nlohmann::json;

// Searched for as plain text, so the shell must write the attribute exactly like this, double
// quotes included.
constexpr std::string_view kBlockId = "id=\"quorvanta-build-settings\"";

[[noreturn]] void fail(const std::string& message) { throw std::invalid_argument(message); }

bool ends_with(std::string_view text, std::string_view suffix) {
  // The length test comes first because the subtraction would wrap around for a text shorter than
  // the suffix.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Identifiers become part of script addresses and the data layer: letters, digits, "_" and "-".
bool plain_identifier(std::string_view value) {
  // Read as unsigned char because isalnum is undefined for negative values. An empty text passes;
  // callers that need a name test for that themselves.
  for (unsigned char c : value) {
    if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
  }
  return true;
}

// Printable ASCII without the characters that could leave an attribute or a script element.
bool https_address(std::string_view value) {
  if (!value.starts_with("https://") || value.size() == 8) return false;
  for (unsigned char c : value) {
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') return false;
  }
  return true;
}

void check(const std::string& path, const std::string& value) {
  // An empty value means the setting is left unset, which is allowed for both kinds.
  if (value.empty()) return;
  if (ends_with(path, ".id") ? !plain_identifier(value) : !https_address(value)) {
    fail("build setting " + path + " is not " + (ends_with(path, ".id") ? "a plain identifier" : "an https address") +
         ": " + value);
  }
}

// Turns "tagManager.id" into the JSON pointer "/tagManager/id". Empty parts, as in "a..b", are
// refused, and the allowed characters include neither "/" nor "~", so nothing needs escaping.
json::json_pointer pointer_of(const std::string& path) {
  std::string pointer;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string part = path.substr(start, dot - start);
    if (part.empty() || !plain_identifier(part)) fail("bad build setting name: " + path);
    pointer += "/" + part;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return json::json_pointer(pointer);
}

// JSON inside a script element: "<" and ">" never appear raw, so nothing can close the element.
std::string script_safe_json(const json& value) {
  std::string out;
  for (char c : value.dump()) {
    if (c == '<') {
      out += "\\u003c";
    } else if (c == '>') {
      out += "\\u003e";
    } else if (c == '&') {
      out += "\\u0026";
    } else {
      out += c;
    }
  }
  return out;
}

// For values placed between double quotes; a single quote is left as it is.
std::string attribute(std::string_view value) {
  std::string out;
  for (char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A missing tag, a missing key or a value that is not a string all come back as empty, which
// callers read as "not set".
std::string text_at(const json& settings, const char* tag, const char* key) {
  const auto tag_it = settings.find(tag);
  if (tag_it == settings.end() || !tag_it->is_object()) return {};
  const auto it = tag_it->find(key);
  return it != tag_it->end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string with_query(const std::string& address, const std::string& query) {
  return address + (address.find('?') == std::string::npos ? "?" : "&") + query;
}

// A tag is set when the build gives its identifier and script; its fallback also needs its address.
std::string fallbacks(const json& settings) {
  std::string out;
  const std::string manager = text_at(settings, "tagManager", "id");
  const std::string frame = text_at(settings, "tagManager", "frame");
  if (!manager.empty() && !text_at(settings, "tagManager", "script").empty() && !frame.empty()) {
    out += "<noscript><iframe src=\"" + attribute(with_query(frame, "id=" + manager)) +
           "\" height=\"0\" width=\"0\" style=\"display:none;visibility:hidden\" title=\"\" "
           "aria-hidden=\"true\"></iframe></noscript>\n";
  }
  const std::string pixel = text_at(settings, "pixel", "id");
  const std::string image = text_at(settings, "pixel", "image");
  if (!pixel.empty() && !text_at(settings, "pixel", "script").empty() && !image.empty()) {
    out += "<noscript><img src=\"" + attribute(with_query(image, "id=" + pixel + "&ev=PageView&noscript=1")) +
           "\" height=\"1\" width=\"1\" style=\"display:none\" alt=\"\" /></noscript>\n";
  }
  return out;
}

}  // namespace

Settings parse(std::string_view text) {
  Settings settings;
  std::set<std::string> seen;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // After a last line without a newline this lies past the end, which ends the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) fail("build settings line without '=': " + std::string(line));
    std::string path(line.substr(0, equals));
    if (!seen.insert(path).second) fail("build setting given twice: " + path);
    // Only the first "=" separates, so a value may contain more of them, as an address with a
    // query does.
    settings.emplace_back(std::move(path), std::string(line.substr(equals + 1)));
  }
  return settings;
}

std::string fill(std::string_view html, const Settings& settings) {
  const std::size_t id_at = html.find(kBlockId);
  // Each search passes a miss on to the next, so the one test of `close` covers a missing id,
  // opening tag or closing tag.
  const std::size_t open = id_at == std::string_view::npos ? id_at : html.rfind("<script", id_at);
  const std::size_t content = open == std::string_view::npos ? open : html.find('>', id_at);
  const std::size_t close = content == std::string_view::npos ? content : html.find("</script>", content);
  if (close == std::string_view::npos) fail("the page shell has no build settings block");

  json block;
  try {
    block = json::parse(html.substr(content + 1, close - content - 1));
  } catch (const json::exception& error) {
    fail(std::string("the page shell's build settings block is not JSON: ") + error.what());
  }
  if (!block.is_object()) fail("the page shell's build settings block is not an object");
  for (const auto& [path, value] : settings) {
    check(path, value);
    try {
      // Missing objects on the way are created, but a name that leads through a string, such as
      // "a.b" where "a" is text, throws.
      block[pointer_of(path)] = value;
    } catch (const json::exception&) {
      fail("build setting " + path + " does not fit the page shell's settings block");
    }
  }

  std::string out(html.substr(0, content + 1));
  out += script_safe_json(block);
  out += html.substr(close);
  // Taken from the merged block, so values already in the shell count as well as those just
  // written.
  const std::string extra = fallbacks(block);
  if (!extra.empty()) {
    const std::size_t root = out.find("<app-root");
    if (root == std::string::npos) fail("the page shell has no app-root element");
    out.insert(root, extra);
  }
  return out;
}

}  // namespace quorvanta::page_settings
