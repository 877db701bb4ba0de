// The encodings browsers know and the labels that name them.
#pragma once

#include <optional>
#include <string_view>

namespace quorvanta::text {

// An encoding browsers know, by its index in our table.
struct Encoding {
  int index;
  std::string_view name() const;  // canonical name, e.g. "windows-1252"
  bool operator==(const Encoding&) const = default;
};

Encoding utf8();

// The encoding a label names (surrounding ASCII white space and letter case ignored).
std::optional<Encoding> encoding_for_label(std::string_view label);

// How the decoders treat an encoding.
enum class EncodingKind { Utf8, Utf16Le, Utf16Be, SingleByte, MultiByte, Replacement, UserDefined };

struct EncodingInfo {
  std::string_view name;
  EncodingKind kind;
  const char* iconv_name;  // for the single- and multi-byte encodings
  std::initializer_list<std::string_view> labels;
};

const EncodingInfo& info(Encoding encoding);
inline constexpr int kEncodingCount = 40;

}  // namespace quorvanta::text
