/*
 * Joins the PNG prefix and the Base64 text in one string.
 */
#include "lib/commands/capture_data_url.h"

#include "text/base64.h"

namespace quorvanta::commands {

std::string png_data_url(std::string_view png) {
  std::string url;
  // Each started group of 3 bytes takes 4 characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
  url.reserve(kPngDataUrlPrefix.size() + (png.size() + 2) / 3 * 4);
  url += kPngDataUrlPrefix;
  url += text::base64_encode(png);
  return url;
}

}  // namespace quorvanta::commands
