/*
 * Turns bytes in a given encoding into UTF-8. The entry point checks for a byte-order mark first,
 * then picks a decoder by the kind stored in the encoding's table entry. Single-byte encodings go
 * through lookup tables built once from iconv and shared by all threads, multi-byte ones are
 * streamed through iconv, and the rest are computed here.
 */
#include "text/decode.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "text/utf8.h"

namespace quorvanta::text {
namespace {

// A high surrogate waits in `lead` until the next unit shows whether it is paired. D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
std::string decode_utf16(std::string_view bytes, bool little) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  char32_t lead = 0;
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    char32_t unit = little ? char32_t(p[i] | (p[i + 1] << 8)) : char32_t((p[i] << 8) | p[i + 1]);
    if (lead) {
      if (unit >= 0xDC00 && unit <= 0xDFFF) {
        append_utf8(out, 0x10000 + ((lead - 0xD800) << 10) + (unit - 0xDC00));
        lead = 0;
        continue;
      }
      // The high surrogate had no partner. The current unit is not used up by this: it goes on to
      // the tests below and may itself be a new lead.
      out += kReplacement;
      lead = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      lead = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      out += kReplacement;
    } else {
      append_utf8(out, unit);
    }
  }
  // A waiting surrogate and an odd last byte together give a single U+FFFD.
  if (lead || i < n) out += kReplacement;
  return out;
}

// 128 code points for the bytes 0x80..0xFF; 0 where the byte maps to nothing.
using HighTable = std::array<char32_t, 128>;

// Converts each high byte on its own. If iconv does not know the encoding the table stays all
// zero, and every byte from 0x80 up then decodes to U+FFFD.
HighTable build_single_byte_table(const EncodingInfo& info) {
  HighTable table{};
  // Naming the byte order keeps iconv from writing a byte-order mark, so one character is exactly
  // the four bytes tested for below.
  iconv_t cd = iconv_open("UTF-32LE", info.iconv_name);
  if (cd == iconv_t(-1)) return table;
  const bool windows = info.name.starts_with("windows-");
  for (int b = 0x80; b <= 0xFF; ++b) {
    char in = char(b);
    unsigned char outbuf[16];
    char* ip = &in;
    char* op = reinterpret_cast<char*>(outbuf);
    std::size_t il = 1, ol = sizeof outbuf;
    // Resets the converter so that a failed byte cannot affect the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) != std::size_t(-1) && sizeof outbuf - ol == 4) {
      table[b - 0x80] = char32_t(outbuf[0] | (outbuf[1] << 8) | (outbuf[2] << 16) | (outbuf[3] << 24));
    } else if (windows && b < 0xA0) {
      // The Windows code pages pass their unassigned C1 positions through.
      table[b - 0x80] = char32_t(b);
    }
  }
  iconv_close(cd);
  if (info.name == "KOI8-U") {
    // The browsers' KOI8-U carries the Belarusian short u of KOI8-RU.
    table[0xAE - 0x80] = 0x045E;
    table[0xBE - 0x80] = 0x040E;
  }
  return table;
}

// Each table is built on first use, and call_once makes other threads wait until it is complete.
// The reference stays valid for the rest of the run.
const HighTable& single_byte_table(int index) {
  static std::array<std::once_flag, kEncodingCount> once;
  static std::array<HighTable, kEncodingCount> tables;
  std::call_once(once[index], [index] { tables[index] = build_single_byte_table(info(Encoding{index})); });
  return tables[index];
}

std::string decode_single_byte(std::string bytes, int index) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t head = ascii_prefix(bytes);
  // Pure ASCII is returned as it came, without building a table.
  if (head == bytes.size()) return bytes;
  const HighTable& table = single_byte_table(index);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  out.append(bytes, 0, head);
  for (std::size_t i = head; i < bytes.size(); ++i) {
    if (p[i] < 0x80) {
      out += char(p[i]);
    } else if (char32_t cp = table[p[i] - 0x80]) {
      append_utf8(out, cp);
    } else {
      out += kReplacement;
    }
  }
  return out;
}

std::string decode_with_iconv(const std::string& bytes, const EncodingInfo& info) {
  iconv_t cd = iconv_open("UTF-8", info.iconv_name);
  if (cd == iconv_t(-1)) return to_valid_utf8(bytes);
  std::string out;
  out.resize(bytes.size() * 3 + 16);
  char* ip = const_cast<char*>(bytes.data());
  std::size_t il = bytes.size();
  char* op = out.data();
  std::size_t ol = out.size();
  // Growing the string can move its buffer, so `op` and `ol` are worked out again from the number
  // of bytes already written.
  auto ensure_room = [&](std::size_t need) {
    if (ol >= need) return;
    std::size_t used = out.size() - ol;
    out.resize(out.size() * 2 + need);
    op = out.data() + used;
    ol = out.size() - used;
  };
  while (il > 0) {
    if (iconv(cd, &ip, &il, &op, &ol) != std::size_t(-1)) break;
    // iconv has moved `ip` and `il` past what it converted, so the next call resumes there with
    // more room.
    if (errno == E2BIG) {
      ensure_room(64);
      continue;
    }
    // Malformed (EILSEQ) or cut short at the end (EINVAL): one U+FFFD, then go on after the byte.
    ensure_room(3);
    std::memcpy(op, kReplacement.data(), 3);
    op += 3;
    ol -= 3;
    if (errno == EINVAL) break;
    ++ip;
    --il;
  }
  // Flush the shift state of stateful encodings.
  ensure_room(64);
  iconv(cd, nullptr, nullptr, &op, &ol);
  iconv_close(cd);
  // `ol` counts the bytes still free, so this cuts the unused tail.
  out.resize(out.size() - ol);
  return out;
}

// Bytes from 0x80 up map to private-use code points: 0x80 becomes U+F780 and 0xFF becomes U+F7FF.
std::string decode_user_defined(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    if (b < 0x80)
      out += char(b);
    else
      append_utf8(out, 0xF780 + b - 0x80);
  }
  return out;
}

}  // namespace

std::string decode(std::string bytes, Encoding encoding) {
  // `head` points into `bytes`, so it must not be read once `bytes` has been changed or moved
  // from.
  const std::string_view head(bytes.data(), bytes.size() < 3 ? bytes.size() : 3);
  if (head.starts_with("\xEF\xBB\xBF")) return to_valid_utf8(std::move(bytes.erase(0, 3)));
  if (head.starts_with("\xFF\xFE")) return decode_utf16(std::string_view(bytes).substr(2), true);
  if (head.starts_with("\xFE\xFF")) return decode_utf16(std::string_view(bytes).substr(2), false);

  const EncodingInfo& info = text::info(encoding);
  switch (info.kind) {
    case EncodingKind::Utf8:
      return to_valid_utf8(std::move(bytes));
    case EncodingKind::Utf16Le:
      return decode_utf16(bytes, true);
    case EncodingKind::Utf16Be:
      return decode_utf16(bytes, false);
    case EncodingKind::SingleByte:
      return decode_single_byte(std::move(bytes), encoding.index);
    case EncodingKind::MultiByte:
      return decode_with_iconv(bytes, info);
    case EncodingKind::Replacement:
      // The content is never decoded: a body of any length above zero becomes one U+FFFD.
      return bytes.empty() ? std::string() : std::string(kReplacement);
    case EncodingKind::UserDefined:
      return decode_user_defined(bytes);
  }
  return to_valid_utf8(std::move(bytes));
}

}  // namespace quorvanta::text
