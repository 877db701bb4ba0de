// minisign signatures and keys as the manifest and the build carry them, then verification.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/updater/minisign.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvanta::platform::updater;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first line, if any, is the signed file; the rest is a signature file (raw or Base64).
  auto nl = input.find('\n');
  std::string_view file = nl == std::string_view::npos ? std::string_view() : input.substr(0, nl);
  std::string_view rest = nl == std::string_view::npos ? input : input.substr(nl + 1);
  (void)parse_public_key_file(rest);
  (void)parse_public_key_setting(rest);
  auto from_text = parse_signature_file(rest);
  auto from_base64 = parse_signature_setting(rest);
  PublicKey key;
  if (from_text) {
    key.key_id = from_text->key_id;
    (void)verify(key, *from_text, file);
  }
  if (from_base64) (void)verify(key, *from_base64, file);
  return 0;
}
