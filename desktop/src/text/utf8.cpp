/*
 * Validates, reads and writes UTF-8. One internal reader decides what is well formed, and the
 * prefix check, the code point reader and the repair function all build on it, so they agree on
 * where a bad sequence ends. Runs of ASCII are skipped eight bytes at a time before that reader is
 * used.
 */
#include "text/utf8.h"

#include <cstdint>
#include <cstring>

namespace quorvanta::text {
namespace {

struct Lead {
  std::size_t length;  // 0: never starts a sequence
  int lo, hi;          // the range of the byte after it
};

// Overlong forms, surrogates and code points past U+10FFFF are shut out by the second byte.
Lead lead_of(unsigned char b) {
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  // E0 followed by less than A0 would be an overlong form of something below U+0800, and ED
  // followed by more than 9F would be a surrogate.
  if (b >= 0xE0 && b <= 0xEF) return {3, b == 0xE0 ? 0xA0 : 0x80, b == 0xED ? 0x9F : 0xBF};
  // F0 90 starts at U+10000 and F4 8F ends at U+10FFFF.
  if (b >= 0xF0 && b <= 0xF4) return {4, b == 0xF0 ? 0x90 : 0x80, b == 0xF4 ? 0x8F : 0xBF};
  return {0, 0, 0};
}

// Reads one code point into `cp` and moves `i` past it, or past the ill-formed subpart (false).
bool read(std::string_view s, std::size_t& i, char32_t& cp) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const Lead lead = lead_of(p[i]);
  if (lead.length == 0) {
    ++i;
    return false;
  }
  // Keeps the payload bits of the first byte. For E2 82 AC the mask is 0x0F, and `cp` goes 0x2,
  // 0x82, 0x20AC.
  cp = p[i] & (lead.length == 1 ? 0x7F : 0xFF >> (lead.length + 1));
  std::size_t k = 1;
  for (; k < lead.length && i + k < s.size(); ++k) {
    const unsigned char b = p[i + k];
    // The offending byte is left unread because it may start a character: E2 82 41 gives one
    // U+FFFD and then "A".
    if (b < (k == 1 ? lead.lo : 0x80) || b > (k == 1 ? lead.hi : 0xBF)) break;
    cp = (cp << 6) | (b & 0x3F);
  }
  i += k;
  return k == lead.length;
}

}  // namespace

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

char32_t read_code_point(std::string_view s, std::size_t& i) {
  char32_t cp;
  return read(s, i, cp) ? cp : 0xFFFD;
}

std::size_t ascii_prefix(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    // A set high bit marks a non-ASCII byte somewhere in these eight; the loop below finds which
    // one.
    if (w & 0x8080808080808080ull) break;
  }
  while (i < n && p[i] < 0x80) ++i;
  return i;
}

std::size_t valid_utf8_prefix(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    i += ascii_prefix(s.substr(i));
    if (i >= s.size()) break;
    std::size_t next = i;
    char32_t cp;
    if (!read(s, next, cp)) return i;
    i = next;
  }
  return s.size();
}

bool is_utf8(std::string_view bytes) { return valid_utf8_prefix(bytes) == bytes.size(); }

std::string to_valid_utf8(std::string bytes) {
  std::size_t good = valid_utf8_prefix(bytes);
  if (good == bytes.size()) return bytes;
  std::string out;
  out.reserve(bytes.size() + 16);
  out.append(bytes, 0, good);
  const std::string_view s(bytes);
  for (std::size_t i = good; i < s.size();) {
    // Well-formed stretches are copied whole.
    if (std::size_t run = valid_utf8_prefix(s.substr(i))) {
      out.append(s.substr(i, run));
      i += run;
      continue;
    }
    // The prefix here was empty, so this read fails. It still moves `i` by at least one byte,
    // which keeps the loop going forward.
    read_code_point(s, i);
    out += kReplacement;
  }
  return out;
}

}  // namespace quorvanta::text
