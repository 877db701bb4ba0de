// The argument reader takes any JSON the page can send and either reads it or names the failing key.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lib/dispatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto args = nlohmann::json::parse(data, data + size, nullptr, false);
  if (args.is_discarded()) return 0;
  quorvanta::commands::DesktopApiRequest request;
  auto error = quorvanta::dispatch::read_api_request(args, request);
  if (error && error->rfind("invalid args `", 0) != 0) std::abort();
  return 0;
}
