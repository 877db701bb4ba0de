// Decoding text in one of the web's encodings into UTF-8, as browsers do it: byte-order-mark sniffing and
// U+FFFD for malformed input.
#pragma once

#include <string>

#include "text/encoding.h"

namespace quorvanta::text {

// Decodes `bytes`: a UTF-8, UTF-16LE or UTF-16BE byte-order mark wins over `encoding`
// and is removed; malformed sequences become U+FFFD.
std::string decode(std::string bytes, Encoding encoding);

}  // namespace quorvanta::text
