// Whatever name the page gives a download, the file name is a plain one the file system takes:
// never empty, "." or "..", without '/' or a control character, at most 255 bytes, numbered too.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/downloads.h"

namespace {

bool plain(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto byte = static_cast<unsigned char>(name[i]);
    if (byte < 0x20 || byte == 0x7f || byte == '/') return false;
    if (byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(name[i + 1]) <= 0x9f)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvanta::platform::downloads;
  const std::string name = sanitize_name(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!plain(name)) std::abort();
  for (const int n : {1, 42, 9999}) {
    if (!plain(numbered_name(name, n))) std::abort();
  }
  return 0;
}
