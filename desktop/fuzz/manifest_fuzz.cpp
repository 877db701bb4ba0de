// Release manifests from an untrusted update server: read, pick the download, format the date.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/updater/manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvanta::platform::updater;
  auto manifest = parse_manifest(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!manifest) return 0;
  (void)select_download(*manifest);
  if (manifest->pub_date) (void)format_release_date(*manifest->pub_date);
  static const Version current = *parse_version("0.1.0");
  (void)compare(manifest->version, current);
  return 0;
}
