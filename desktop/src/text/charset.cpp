/*
 * Turns bytes in a web encoding into UTF-8. decode_body() takes the charset label from a content
 * type, looks it up in the encoding table and hands the row's index to decode(), which lets a byte
 * order mark override it and then picks a decoder by the row's kind. Single-byte encodings go
 * through lookup tables built with iconv on first use, multi-byte ones through iconv itself, and
 * the rest are decoded by hand. Malformed input becomes U+FFFD instead of an error, so decoding
 * has no failure result.
 */
#include "text/charset.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "text/ascii.h"
#include "text/utf8.h"

namespace quorvanta::text {
namespace {

// Selects the decoder in decode(). Only SingleByte and MultiByte rows need an iconv name; the
// other kinds carry a null one and must not reach iconv_open().
enum class Kind { Utf8, Utf16Le, Utf16Be, SingleByte, MultiByte, Replacement, UserDefined };

// One row of the table below. An Encoding is just an index into that table, and several labels
// lead to the same row: "latin1" and "ascii" both give windows-1252.
struct Info {
  std::string_view name;
  Kind kind;
  const char* iconv_name;  // for the single- and multi-byte encodings
  // Must be written in lower case, as encoding_for_label() lowers its input and then looks for an
  // exact match.
  std::initializer_list<std::string_view> labels;
};

// The encodings and labels of the WHATWG Encoding Standard.
const Info kEncodings[] = {
    {"UTF-8",
     Kind::Utf8,
     nullptr,
     {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8"}},
    {"IBM866", Kind::SingleByte, "IBM866", {"866", "cp866", "csibm866", "ibm866"}},
    {"ISO-8859-2",
     Kind::SingleByte,
     "ISO-8859-2",
     {"csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2", "iso_8859-2:1987", "l2",
      "latin2"}},
    {"ISO-8859-3",
     Kind::SingleByte,
     "ISO-8859-3",
     {"csisolatin3", "iso-8859-3", "iso-ir-109", "iso8859-3", "iso88593", "iso_8859-3", "iso_8859-3:1988", "l3",
      "latin3"}},
    {"ISO-8859-4",
     Kind::SingleByte,
     "ISO-8859-4",
     {"csisolatin4", "iso-8859-4", "iso-ir-110", "iso8859-4", "iso88594", "iso_8859-4", "iso_8859-4:1988", "l4",
      "latin4"}},
    {"ISO-8859-5",
     Kind::SingleByte,
     "ISO-8859-5",
     {"csisolatincyrillic", "cyrillic", "iso-8859-5", "iso-ir-144", "iso8859-5", "iso88595", "iso_8859-5",
      "iso_8859-5:1988"}},
    {"ISO-8859-6",
     Kind::SingleByte,
     "ISO-8859-6",
     {"arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic", "ecma-114", "iso-8859-6", "iso-8859-6-e",
      "iso-8859-6-i", "iso-ir-127", "iso8859-6", "iso88596", "iso_8859-6", "iso_8859-6:1987"}},
    {"ISO-8859-7",
     Kind::SingleByte,
     "ISO-8859-7",
     {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-8859-7", "iso-ir-126", "iso8859-7", "iso88597",
      "iso_8859-7", "iso_8859-7:1987", "sun_eu_greek"}},
    {"ISO-8859-8",
     Kind::SingleByte,
     "ISO-8859-8",
     {"csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8", "iso-8859-8-e", "iso-ir-138", "iso8859-8", "iso88598",
      "iso_8859-8", "iso_8859-8:1988", "visual"}},
    {"ISO-8859-8-I", Kind::SingleByte, "ISO-8859-8", {"csiso88598i", "iso-8859-8-i", "logical"}},
    {"ISO-8859-10",
     Kind::SingleByte,
     "ISO-8859-10",
     {"csisolatin6", "iso-8859-10", "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6"}},
    {"ISO-8859-13", Kind::SingleByte, "ISO-8859-13", {"iso-8859-13", "iso8859-13", "iso885913"}},
    {"ISO-8859-14", Kind::SingleByte, "ISO-8859-14", {"iso-8859-14", "iso8859-14", "iso885914"}},
    {"ISO-8859-15",
     Kind::SingleByte,
     "ISO-8859-15",
     {"csisolatin9", "iso-8859-15", "iso8859-15", "iso885915", "iso_8859-15", "l9"}},
    {"ISO-8859-16", Kind::SingleByte, "ISO-8859-16", {"iso-8859-16"}},
    {"KOI8-R", Kind::SingleByte, "KOI8-R", {"cskoi8r", "koi", "koi8", "koi8-r", "koi8_r"}},
    {"KOI8-U", Kind::SingleByte, "KOI8-U", {"koi8-ru", "koi8-u"}},
    {"macintosh", Kind::SingleByte, "MACINTOSH", {"csmacintosh", "mac", "macintosh", "x-mac-roman"}},
    {"windows-874",
     Kind::SingleByte,
     "CP874",
     {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620", "windows-874"}},
    {"windows-1250", Kind::SingleByte, "CP1250", {"cp1250", "windows-1250", "x-cp1250"}},
    {"windows-1251", Kind::SingleByte, "CP1251", {"cp1251", "windows-1251", "x-cp1251"}},
    {"windows-1252",
     Kind::SingleByte,
     "CP1252",
     {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1", "iso-ir-100", "iso8859-1",
      "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1", "us-ascii", "windows-1252", "x-cp1252"}},
    {"windows-1253", Kind::SingleByte, "CP1253", {"cp1253", "windows-1253", "x-cp1253"}},
    {"windows-1254",
     Kind::SingleByte,
     "CP1254",
     {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9", "iso88599", "iso_8859-9", "iso_8859-9:1989",
      "l5", "latin5", "windows-1254", "x-cp1254"}},
    {"windows-1255", Kind::SingleByte, "CP1255", {"cp1255", "windows-1255", "x-cp1255"}},
    {"windows-1256", Kind::SingleByte, "CP1256", {"cp1256", "windows-1256", "x-cp1256"}},
    {"windows-1257", Kind::SingleByte, "CP1257", {"cp1257", "windows-1257", "x-cp1257"}},
    {"windows-1258", Kind::SingleByte, "CP1258", {"cp1258", "windows-1258", "x-cp1258"}},
    {"x-mac-cyrillic", Kind::SingleByte, "MAC-CYRILLIC", {"x-mac-cyrillic", "x-mac-ukrainian"}},
    // The GBK decoder is the gb18030 decoder.
    {"GBK",
     Kind::MultiByte,
     "GB18030",
     {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk", "iso-ir-58", "x-gbk"}},
    {"gb18030", Kind::MultiByte, "GB18030", {"gb18030"}},
    {"Big5", Kind::MultiByte, "BIG5-HKSCS", {"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5"}},
    {"EUC-JP", Kind::MultiByte, "EUC-JP", {"cseucpkdfmtjapanese", "euc-jp", "x-euc-jp"}},
    {"ISO-2022-JP", Kind::MultiByte, "ISO-2022-JP", {"csiso2022jp", "iso-2022-jp"}},
    {"Shift_JIS",
     Kind::MultiByte,
     "WINDOWS-31J",
     {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "shift_jis", "sjis", "windows-31j", "x-sjis"}},
    {"EUC-KR",
     Kind::MultiByte,
     "CP949",
     {"cseuckr", "csksc56011987", "euc-kr", "iso-ir-149", "korean", "ks_c_5601-1987", "ks_c_5601-1989", "ksc5601",
      "ksc_5601", "windows-949"}},
    {"replacement",
     Kind::Replacement,
     nullptr,
     {"csiso2022kr", "hz-gb-2312", "iso-2022-cn", "iso-2022-cn-ext", "iso-2022-kr", "replacement"}},
    {"UTF-16BE", Kind::Utf16Be, nullptr, {"unicodefffe", "utf-16be"}},
    {"UTF-16LE",
     Kind::Utf16Le,
     nullptr,
     {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le"}},
    {"x-user-defined", Kind::UserDefined, nullptr, {"x-user-defined"}},
};
constexpr int kEncodingCount = sizeof(kEncodings) / sizeof(kEncodings[0]);

bool ascii_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

std::string_view trim_ascii_space(std::string_view s) {
  while (!s.empty() && ascii_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && ascii_space(s.back())) s.remove_suffix(1);
  return s;
}

// Works on whole 16-bit units and holds a high surrogate in `lead` until the next unit shows
// whether it forms a pair. Any byte order mark has to be removed by the caller.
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
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        append_utf8(out, 0x10000 + ((lead - 0xD800) << 10) + (unit - 0xDC00));
        lead = 0;
        continue;
      }
      // The high surrogate had no partner. The current unit is not used up by this and is still
      // handled below, so D83D 0041 gives U+FFFD and then "A".
      out += kReplacement;
      lead = 0;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      lead = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      // A low surrogate without a high one before it.
      out += kReplacement;
    } else {
      append_utf8(out, unit);
    }
  }
  // Input that ends in a lone high surrogate, an odd byte or both gets a single U+FFFD.
  if (lead || i < n) out += kReplacement;
  return out;
}

// 128 code points for the bytes 0x80..0xFF; 0 where the byte maps to nothing.
using HighTable = std::array<char32_t, 128>;

// Asks iconv for each high byte on its own. An entry left at 0 is decoded as U+FFFD, and that goes
// for the whole table when iconv does not know the encoding.
HighTable build_single_byte_table(const Info& info) {
  HighTable table{};
  // The explicit byte order matches the way the four output bytes are put together below, low byte
  // first.
  iconv_t cd = iconv_open("UTF-32LE", info.iconv_name);
  if (cd == iconv_t(-1)) return table;
  const bool windows = info.name.starts_with("windows-");
  for (int b = 0x80; b <= 0xFF; ++b) {
    char in = char(b);
    unsigned char outbuf[16];
    char* ip = &in;
    char* op = reinterpret_cast<char*>(outbuf);
    std::size_t il = 1, ol = sizeof outbuf;
    // Puts the converter back in its initial state, so nothing left from one byte affects the
    // next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Accepts exactly one code point, which is four bytes of UTF-32.
    if (iconv(cd, &ip, &il, &op, &ol) != std::size_t(-1) && sizeof outbuf - ol == 4) {
      table[b - 0x80] = char32_t(outbuf[0] | (outbuf[1] << 8) | (outbuf[2] << 16) | (outbuf[3] << 24));
    } else if (windows && b < 0xA0) {
      // The Windows code pages pass their unassigned C1 positions through.
      table[b - 0x80] = char32_t(b);
    }
  }
  iconv_close(cd);
  if (info.name == "KOI8-U") {
    // WHATWG's KOI8-U carries the Belarusian short u of KOI8-RU.
    table[0xAE - 0x80] = 0x045E;
    table[0xBE - 0x80] = 0x040E;
  }
  return table;
}

// Builds each table once, on first use, even when several threads ask at the same time. The tables
// are static, so the returned reference stays valid.
const HighTable& single_byte_table(int index) {
  static std::array<std::once_flag, kEncodingCount> once;
  static std::array<HighTable, kEncodingCount> tables;
  std::call_once(once[index], [index] { tables[index] = build_single_byte_table(kEncodings[index]); });
  return tables[index];
}

std::string decode_single_byte(std::string bytes, int index) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t head = ascii_prefix(bytes);
  // Text that is all ASCII is returned as it came and never causes a table to be built.
  if (head == bytes.size()) return bytes;
  const HighTable& table = single_byte_table(index);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  out.append(bytes, 0, head);
  for (std::size_t i = head; i < bytes.size(); ++i) {
    // Bytes below 0x80 are copied unchanged, since the table covers only the upper half.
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

// Runs iconv over the input in as many rounds as errors and buffer growth require. iconv moves
// `ip`, `il`, `op` and `ol` forward itself, so each round resumes where the last one stopped.
std::string decode_with_iconv(const std::string& bytes, const Info& info) {
  iconv_t cd = iconv_open("UTF-8", info.iconv_name);
  // When iconv lacks the encoding, the bytes are treated as UTF-8 instead.
  if (cd == iconv_t(-1)) return to_valid_utf8(bytes);
  std::string out;
  // Leaves room for a three-byte U+FFFD for each input byte; longer output is handled by
  // ensure_room().
  out.resize(bytes.size() * 3 + 16);
  char* ip = const_cast<char*>(bytes.data());
  std::size_t il = bytes.size();
  char* op = out.data();
  std::size_t ol = out.size();
  // Growing may move the buffer, so `op` and `ol` are worked out again from the bytes already
  // used. Ten input bytes start with a size of 46; with 2 free and 64 needed, the size becomes 46
  // * 2 + 64 = 156, leaving 112 free.
  auto ensure_room = [&](std::size_t need) {
    if (ol >= need) return;
    std::size_t used = out.size() - ol;
    out.resize(out.size() * 2 + need);
    op = out.data() + used;
    ol = out.size() - used;
  };
  while (il > 0) {
    // Anything but -1 means that the whole input was converted.
    if (iconv(cd, &ip, &il, &op, &ol) != std::size_t(-1)) break;
    if (errno == E2BIG) {
      // What was converted before the buffer filled up is kept, and the next round goes on with
      // the character that did not fit.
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
  // Cuts off the unused tail of the buffer.
  out.resize(out.size() - ol);
  return out;
}

// Maps the high bytes into the private use area, so that each one can be recovered: 0x80 becomes
// U+F780 and 0xFF becomes U+F7FF.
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

// Built on first call and never destroyed, so it can still be used while static objects are being
// torn down. The keys are views of the string literals in the table.
const std::unordered_map<std::string_view, int>& label_index() {
  static const auto* map = [] {
    auto* m = new std::unordered_map<std::string_view, int>;
    for (int i = 0; i < kEncodingCount; ++i)
      for (auto label : kEncodings[i].labels) m->emplace(label, i);
    return m;
  }();
  return *map;
}

}  // namespace

std::string_view Encoding::name() const { return kEncodings[index].name; }

// Index 0 is the UTF-8 row, so that row has to stay first in the table.
Encoding utf8() { return Encoding{0}; }

std::optional<Encoding> encoding_for_label(std::string_view label) {
  label = trim_ascii_space(label);
  // Guards the fixed buffer below. Every label in the table is shorter than 32 characters; a
  // longer one added later could not be found.
  if (label.empty() || label.size() > 32) return std::nullopt;
  char buf[32];
  for (std::size_t i = 0; i < label.size(); ++i) buf[i] = ascii_lower(label[i]);
  const auto& map = label_index();
  auto it = map.find(std::string_view(buf, label.size()));
  if (it == map.end()) return std::nullopt;
  return Encoding{it->second};
}

// Goes through the parameters after the first ';' and returns the value of the first one named
// charset, in any letter case. Quoted values are read to their closing quote, so in `text/html;
// a="x;charset=y"; charset=latin1` the inner text is skipped and the result is "latin1". The value
// is not checked against known labels and may be empty.
std::optional<std::string> charset_parameter(std::string_view content_type) {
  std::size_t pos = content_type.find(';');
  while (pos != std::string_view::npos && pos < content_type.size()) {
    ++pos;  // past ';'
    while (pos < content_type.size() && ascii_space(content_type[pos])) ++pos;
    std::size_t eq = pos;
    while (eq < content_type.size() && content_type[eq] != '=' && content_type[eq] != ';') ++eq;
    std::string_view name = trim_ascii_space(content_type.substr(pos, eq - pos));
    // The last parameter has no '=', so there is nothing more to find.
    if (eq >= content_type.size()) return std::nullopt;
    if (content_type[eq] == ';') {
      // A parameter without a value is passed over; `pos` rests on the ';' that starts the next
      // one.
      pos = eq;
      continue;
    }
    std::string value;
    std::size_t i = eq + 1;
    if (i < content_type.size() && content_type[i] == '"') {
      for (++i; i < content_type.size() && content_type[i] != '"'; ++i) {
        // A backslash inside quotes stands for the character after it, so an escaped quote does
        // not end the value.
        if (content_type[i] == '\\' && i + 1 < content_type.size()) ++i;
        value += content_type[i];
      }
      // The search starts at the closing quote, beyond any ';' in the value.
      pos = content_type.find(';', i);
    } else {
      std::size_t end = content_type.find(';', i);
      value = trim_ascii_space(content_type.substr(i, end == std::string_view::npos ? end : end - i));
      pos = end;
    }
    if (ascii_iequals(name, "charset")) return value;
  }
  return std::nullopt;
}

// A byte order mark decides before `encoding` is looked at, whatever its kind, and is not part of
// the result. For example, FF FE 41 00 gives "A" even when the label said windows-1252.
std::string decode(std::string bytes, Encoding encoding) {
  const std::string_view head(bytes.data(), bytes.size() < 3 ? bytes.size() : 3);
  if (head.starts_with("\xEF\xBB\xBF")) return to_valid_utf8(std::move(bytes.erase(0, 3)));
  if (head.starts_with("\xFF\xFE")) return decode_utf16(std::string_view(bytes).substr(2), true);
  if (head.starts_with("\xFE\xFF")) return decode_utf16(std::string_view(bytes).substr(2), false);

  const Info& info = kEncodings[encoding.index];
  switch (info.kind) {
    case Kind::Utf8:
      return to_valid_utf8(std::move(bytes));
    case Kind::Utf16Le:
      return decode_utf16(bytes, true);
    case Kind::Utf16Be:
      return decode_utf16(bytes, false);
    case Kind::SingleByte:
      return decode_single_byte(std::move(bytes), encoding.index);
    case Kind::MultiByte:
      return decode_with_iconv(bytes, info);
    case Kind::Replacement:
      // The input is not decoded at all: however long it is, it yields one U+FFFD, and empty input
      // stays empty.
      return bytes.empty() ? std::string() : std::string(kReplacement);
    case Kind::UserDefined:
      return decode_user_defined(bytes);
  }
  return to_valid_utf8(std::move(bytes));
}

std::string decode_body(std::string bytes, std::string_view content_type) {
  // UTF-8 stands when the content type has no charset or names one that is not in the table.
  Encoding encoding = utf8();
  if (auto label = charset_parameter(content_type))
    if (auto found = encoding_for_label(*label)) encoding = *found;
  return decode(std::move(bytes), encoding);
}

}  // namespace quorvanta::text
