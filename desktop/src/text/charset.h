// Text decoding by charset label, as browsers do it: the WHATWG encoding labels,
// byte-order-mark sniffing and U+FFFD for malformed input. Output is always UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvanta::text {

// An encoding of the WHATWG Encoding Standard, by its index in our table.
struct Encoding {
  int index;
  std::string_view name() const;  // canonical name, e.g. "windows-1252"
  bool operator==(const Encoding&) const = default;
};

Encoding utf8();

// The encoding a label names (surrounding ASCII white space and letter case ignored).
std::optional<Encoding> encoding_for_label(std::string_view label);

// The value of the `charset` parameter of a Content-Type value, unquoted; nothing when absent.
std::optional<std::string> charset_parameter(std::string_view content_type);

// Decodes `bytes`: a UTF-8, UTF-16LE or UTF-16BE byte-order mark wins over `encoding`
// and is removed; malformed sequences become U+FFFD.
std::string decode(std::string bytes, Encoding encoding);

// Decodes a response body by the charset of its Content-Type; a missing or unknown label
// means UTF-8.
std::string decode_body(std::string bytes, std::string_view content_type);

}  // namespace quorvanta::text
