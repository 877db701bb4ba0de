#include "lib/commands/capture_data_url.h"

#include <glib.h>

namespace quorvanta::commands {

std::string png_data_url(std::string_view png) {
  // Encoded straight into the result: the screenshot is the largest answer the host gives.
  std::string url(kPngDataUrlPrefix);
  const std::size_t start = url.size();
  url.resize(start + (png.size() / 3 + 1) * 4 + 4);
  char* out = url.data() + start;
  gint state = 0, save = 0;
  gsize n = g_base64_encode_step(reinterpret_cast<const guchar*>(png.data()), png.size(), FALSE, out, &state,
                                 &save);
  n += g_base64_encode_close(FALSE, out + n, &state, &save);
  url.resize(start + n);
  return url;
}

}  // namespace quorvanta::commands
