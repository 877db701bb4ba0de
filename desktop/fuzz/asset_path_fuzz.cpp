// Any request URL resolves inside the table: to a stored file or to the page shell.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lib/assets/asset_resolver.h"
#include "text/utf8.h"

namespace {

struct Fixture {
  // Uncompressed bytes are not valid Brotli for most keys, which exercises the fallback too.
  const unsigned char shell[16] = {0x0b, 0x03, 0x80, '<', 'h', 't', 'm', 'l', '>', 0x03};
  quorvanta::assets::Entry entries[3] = {
      {"/a b.png", shell, 3, 3},
      {"/dir/index.html", shell, sizeof shell, 6},
      {"/index.html", shell, 10, 6},
  };
  quorvanta::assets::Table table{entries, 3};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  std::string url("quorvanta://quorvanta.localhost/");
  url.append(reinterpret_cast<const char*>(data), size);
  quorvanta::assets::Served served = quorvanta::assets::serve(fixture.table, url);
  if (served.status != 200 && served.status != 500) std::abort();
  std::string name = quorvanta::assets::requested_name(url);
  if (quorvanta::text::to_valid_utf8(name) != name) std::abort();  // names are always valid UTF-8
  return 0;
}
