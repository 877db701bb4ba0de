/*
 * Finds the charset parameter in a Content-Type value and decodes a response body with the
 * encoding it names. The label goes through the label lookup to an encoding, and the decoder takes
 * that encoding only if the bytes carry no byte-order mark.
 */
#include "text/content_type.h"

#include "text/ascii.h"
#include "text/decode.h"

namespace quorvanta::text {

std::optional<std::string> charset_parameter(std::string_view content_type) {
  std::size_t pos = content_type.find(';');
  while (pos != std::string_view::npos && pos < content_type.size()) {
    ++pos;  // past ';'
    while (pos < content_type.size() && is_ascii_space(content_type[pos])) ++pos;
    std::size_t eq = pos;
    while (eq < content_type.size() && content_type[eq] != '=' && content_type[eq] != ';') ++eq;
    std::string_view name = trim_ascii_space(content_type.substr(pos, eq - pos));
    if (eq >= content_type.size()) return std::nullopt;
    if (content_type[eq] == ';') {
      pos = eq;
      continue;
    }
    std::string value;
    std::size_t i = eq + 1;
    if (i < content_type.size() && content_type[i] == '"') {
      for (++i; i < content_type.size() && content_type[i] != '"'; ++i) {
        if (content_type[i] == '\\' && i + 1 < content_type.size()) ++i;
        value += content_type[i];
      }
      // The search resumes at the closing quote, so a ';' inside the quotes does not end the
      // parameter.
      pos = content_type.find(';', i);
    } else {
      std::size_t end = content_type.find(';', i);
      value = trim_ascii_space(content_type.substr(i, end == std::string_view::npos ? end : end - i));
      pos = end;
    }
    // The first charset wins. An empty one returns an empty string, which matches no label and so
    // leaves decode_body at UTF-8.
    if (ascii_iequals(name, "charset")) return value;
  }
  return std::nullopt;
}

std::string decode_body(std::string bytes, std::string_view content_type) {
  Encoding encoding = utf8();
  if (auto label = charset_parameter(content_type))
    if (auto found = encoding_for_label(*label)) encoding = *found;
  return decode(std::move(bytes), encoding);
}

}  // namespace quorvanta::text
