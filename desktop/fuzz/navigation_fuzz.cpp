// Whatever address the page navigates to, the window's top document is only ever a document of
// the page's own scheme and origin, and a second window is never made.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/navigation_policy.h"
#include "text/ascii.h"

namespace {

constexpr std::string_view kOrigin = "quorvanta://quorvanta.localhost";

bool of_the_page(std::string_view uri) {
  if (!quorvanta::text::ascii_istarts_with(uri, kOrigin)) return false;
  return uri.size() == kOrigin.size() || std::string_view("/?#").find(uri[kOrigin.size()]) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorvanta::platform::navigation;
  const std::string uri(reinterpret_cast<const char*>(data), size);
  if (for_top_response(uri, kOrigin) == Action::kLoad && !of_the_page(uri)) std::abort();
  // Apart from a blob: made by it, an address of the page origin starts with the origin itself.
  if (same_origin(uri, kOrigin) && !of_the_page(uri)) {
    if (!quorvanta::text::ascii_istarts_with(uri, "blob:") || !of_the_page(std::string_view(uri).substr(5)))
      std::abort();
  }
  if (for_new_window(uri, kOrigin) == Action::kLoad) std::abort();
  for (const bool gesture : {false, true}) {
    if (for_navigation(uri, kOrigin, gesture) == Action::kLaunch && !launchable(uri)) std::abort();
  }
  if (launchable(uri) && of_the_page(uri)) std::abort();
  return 0;
}
