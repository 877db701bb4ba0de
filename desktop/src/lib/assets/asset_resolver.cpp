/*
 * Turns a request URL into a status, a content type and a body taken from a sorted table of stored
 * files. serve() reduces the URL to a name, tries it and three fallbacks ending in index.html, and
 * lets the first one that loads win. Each candidate becomes a key for a binary search, so the
 * table must be sorted by key. The type comes from the loaded bytes where they are recognised,
 * otherwise from the requested name. Nothing is kept between calls, and the results own their
 * bytes.
 */
#include "lib/assets/asset_resolver.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "text/ascii.h"
#include "text/utf8.h"

namespace quorvanta::assets {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes once only: "%2541" becomes "%41", not "A". An escape that is cut short or has a bad
// digit stays as written, so "%4" and "%zz" pass through.
std::string percent_decode(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '%' && i + 2 < in.size()) {
      int hi = hex_value(in[i + 1]);
      int lo = hex_value(in[i + 2]);
      if (hi >= 0 && lo >= 0) {
        // For "%2F" this is 2 * 16 + 15 = 47, a slash.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += in[i];
  }
  return out;
}

bool looks_like_html(std::string_view bytes) {
  // A UTF-8 byte order mark, then any white space, may come before the first tag.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::size_t skip = 0;
  while (skip < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[skip]))) ++skip;
  bytes.remove_prefix(skip);
  for (std::string_view tag : {"<!doctype html", "<html", "<head", "<body"}) {
    if (!text::ascii_istarts_with(bytes, tag)) continue;
    if (bytes.size() == tag.size()) return true;
    // The tag name must end here, or "<header>" would pass for "<head".
    unsigned char next = static_cast<unsigned char>(bytes[tag.size()]);
    if (next == '>' || std::isspace(next)) return true;
  }
  return false;
}

std::optional<std::string_view> sniff(std::string_view b) {
  struct Signature {
    std::size_t offset;
    std::string_view magic;
    std::string_view type;
  };
  // The first match wins. Some literals are split because a hex escape takes in every hex digit
  // after it: unsplit, the 7 of "7zXZ" would join \xFD.
  static constexpr std::array<Signature, 24> kSignatures{{
      {0, "\x89PNG\r\n\x1A\n", "image/png"},
      {0, "\xFF\xD8\xFF", "image/jpeg"},
      {0, "GIF87a", "image/gif"},
      {0, "GIF89a", "image/gif"},
      {0, "BM", "image/bmp"},
      {0, std::string_view("\x00\x00\x01\x00", 4), "image/vnd.microsoft.icon"},
      {0, "II*", "image/tiff"},
      {0, "MM\x00*", "image/tiff"},
      {0, "%PDF-", "application/pdf"},
      {0, "PK\x03\x04", "application/zip"},
      {0, "\x1F\x8B", "application/gzip"},
      {0, "BZh", "application/x-bzip2"},
      {0,
       "\xFD"
       "7zXZ",
       "application/x-xz"},
      {0, "7z\xBC\xAF\x27\x1C", "application/x-7z-compressed"},
      {0, "Rar!\x1A\x07", "application/vnd.rar"},
      {0,
       std::string_view("\x00"
                        "asm",
                        4),
       "application/wasm"},
      {0,
       "\x7F"
       "ELF",
       "application/x-executable"},
      {0, "MZ", "application/vnd.microsoft.portable-executable"},
      {0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "application/x-ole-storage"},
      {0, "wOFF", "font/woff"},
      {0, "wOF2", "font/woff2"},
      {0, "OggS", "audio/ogg"},
      {0, "ID3", "audio/mpeg"},
      {0, "{\\rtf", "application/rtf"},
  }};
  for (const auto& s : kSignatures) {
    if (b.size() >= s.offset + s.magic.size() && b.substr(s.offset, s.magic.size()) == s.magic) return s.type;
  }
  // RIFF names its content in bytes 8 to 11, hence the minimum of 12. Kinds other than these two
  // go on to the later tests.
  if (b.size() >= 12 && b.starts_with("RIFF")) {
    std::string_view kind = b.substr(8, 4);
    if (kind == "WEBP") return "image/webp";
    if (kind == "WAVE") return "audio/wav";
  }
  // The box name sits at offset 4 with the brand behind it; any brand but avif counts as MP4.
  if (b.size() >= 12 && b.substr(4, 4) == "ftyp") {
    std::string_view brand = b.substr(8, 4);
    if (brand == "avif") return "image/avif";
    return "video/mp4";
  }
  if (looks_like_html(b)) return "text/html";
  return std::nullopt;
}

// Without a dot the whole name is taken as the extension. Unknown extensions give text/html, which
// suits page routes such as "u/0/org/0/dashboard".
std::string_view by_extension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  const std::string ext = text::ascii_lowered(dot == std::string_view::npos ? name : name.substr(dot + 1));
  struct Mapping {
    std::string_view ext;
    std::string_view type;
  };
  static constexpr std::array<Mapping, 17> kTypes{{
      {"css", "text/css"},
      {"less", "text/css"},
      {"sass", "text/css"},
      {"styl", "text/css"},
      {"csv", "text/csv"},
      {"html", "text/html"},
      {"ico", "image/vnd.microsoft.icon"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"json", "application/json"},
      {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"},
      {"bin", "application/octet-stream"},
      {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"},
      {"txt", "text/plain"},
      {"htm", "text/html"},
  }};
  for (const auto& m : kTypes) {
    if (m.ext == ext) return m.type;
  }
  return "text/html";
}

}  // namespace

std::string requested_name(std::string_view url) {
  // The query goes first, so a "://" inside it cannot be mistaken for the end of the scheme.
  if (std::size_t cut = url.find_first_of("?#"); cut != std::string_view::npos) url = url.substr(0, cut);
  if (std::size_t scheme = url.find("://"); scheme != std::string_view::npos) {
    std::size_t path = url.find('/', scheme + 3);
    url = path == std::string_view::npos ? std::string_view{} : url.substr(path);
  }
  if (url.ends_with('/')) url.remove_suffix(1);
  // Decoding follows the cuts, so an escaped "?" or "#" stays part of the name. For example,
  // "/a%20b.png?x=1" on the page origin gives "a b.png".
  std::string path = text::to_valid_utf8(percent_decode(url));
  if (path.empty()) return "index.html";
  if (path.front() == '/') path.erase(0, 1);
  return path;
}

std::string key_for(std::string_view name) {
  std::string key;
  std::size_t start = 0;
  // When no separator is left, end becomes the name's size and start moves one past it, which ends
  // the loop. "dir//a\b" gives "/dir/a/b"; dots have no special meaning.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (end > start) {
      key += '/';
      key.append(name.substr(start, end - start));
    }
    start = end + 1;
  }
  return key.empty() ? "/" : key;
}

std::optional<std::string> load(const Table& table, std::string_view key) {
  const Entry* begin = table.entries;
  const Entry* end = table.entries + table.count;
  // Finds the first key not less than the wanted one, so the end and equality tests must follow
  // before the entry is used.
  const Entry* it = std::lower_bound(begin, end, key, [](const Entry& e, std::string_view k) { return e.key < k; });
  if (it == end || it->key != key) return std::nullopt;
  // Files that Brotli cannot shrink (WOFF2 fonts, compressed already) are stored as they are.
  if (it->size == it->raw_size) return std::string(reinterpret_cast<const char*>(it->data), it->size);

  // One call into a buffer of the size recorded at build time: no ring buffer, no regrowth.
  std::string out(it->raw_size, '\0');
  // Holds the buffer's capacity on entry and the bytes written on return. Anything but a full
  // decode to raw_size yields nothing, which serve() treats like a missing file.
  std::size_t produced = out.size();
  if (BrotliDecoderDecompress(it->size, it->data, &produced, reinterpret_cast<uint8_t*>(out.data())) !=
          BROTLI_DECODER_RESULT_SUCCESS ||
      produced != it->raw_size) {
    return std::nullopt;
  }
  return out;
}

std::string content_type(std::string_view name, std::string_view bytes) {
  // For SVG the name decides before the bytes are looked at. Scripts and styles usually match no
  // signature and fall through to their extension.
  if (name.ends_with(".svg")) return std::string(by_extension(name));
  if (auto sniffed = sniff(bytes); sniffed && *sniffed != "text/plain") return std::string(*sniffed);
  return std::string(by_extension(name));
}

Served serve(const Table& table, std::string_view url) {
  const std::string name = requested_name(url);
  // For "dir" the order is "dir", "dir.html", "dir/index.html", "index.html".
  for (const std::string& candidate : {name, name + ".html", name + "/index.html", std::string("index.html")}) {
    if (auto bytes = load(table, key_for(candidate))) {
      // Braces evaluate from left to right, so the type is read before the bytes are moved. It
      // uses the requested name, not the candidate that matched.
      Served served{200, content_type(name, *bytes), std::move(*bytes)};
      // Only HTML is repaired to valid UTF-8; other files go out byte for byte.
      if (served.content_type == "text/html") served.body = text::to_valid_utf8(std::move(served.body));
      return served;
    }
  }
  // Reached only when index.html itself is absent or cannot be decoded.
  return {500, "text/plain", "asset not found: " + name};
}

}  // namespace quorvanta::assets
