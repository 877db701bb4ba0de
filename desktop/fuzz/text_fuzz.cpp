// Charset decoding and Base64 take any bytes: decoded text is always valid UTF-8, and Base64
// round-trips whatever it accepts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/base64.h"
#include "text/content_type.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvanta::text;
  std::string input(reinterpret_cast<const char*>(data), size);
  // The first line picks the content type, the rest is the body.
  std::size_t split = input.find('\n');
  std::string content_type = "text/plain; charset=" + input.substr(0, split == std::string::npos ? 0 : split);
  std::string body = split == std::string::npos ? input : input.substr(split + 1);
  if (!is_utf8(decode_body(body, content_type))) std::abort();
  if (auto decoded = base64_decode(input)) {
    if (base64_decode(base64_encode(*decoded)) != decoded) std::abort();
  }
  if (base64_decode(base64_encode(input)) != input) std::abort();
  return 0;
}
