/*
 * Maps the labels found in web content to encodings, and encodings to the data their decoders
 * need. An Encoding is just an index into one constant table, so names and details are plain array
 * reads. Label lookup trims and lower-cases its input, then searches a hash map that is built from
 * the same table on first use.
 */
#include "text/encoding.h"

#include <unordered_map>

#include "text/ascii.h"

namespace quorvanta::text {
namespace {

// The position of a row is the value of Encoding::index. UTF-8 has to stay first because utf8()
// returns index 0, and kEncodingCount has to change along with the rows, as it also sizes the
// decoder's table cache. Labels must be written in lower case, since the lookup lower-cases what
// it is given and compares exactly. The third column is the name passed to iconv_open and is null
// for kinds decoded without iconv. It can differ from the canonical name: windows-874 opens CP874,
// and ISO-8859-8-I shares the converter of ISO-8859-8 while keeping its own name.
const EncodingInfo kEncodings[kEncodingCount] = {
    {"UTF-8",
     EncodingKind::Utf8,
     nullptr,
     {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "utf-8", "utf8", "x-unicode20utf8"}},
    {"IBM866", EncodingKind::SingleByte, "IBM866", {"866", "cp866", "csibm866", "ibm866"}},
    {"ISO-8859-2",
     EncodingKind::SingleByte,
     "ISO-8859-2",
     {"csisolatin2", "iso-8859-2", "iso-ir-101", "iso8859-2", "iso88592", "iso_8859-2", "iso_8859-2:1987", "l2",
      "latin2"}},
    {"ISO-8859-3",
     EncodingKind::SingleByte,
     "ISO-8859-3",
     {"csisolatin3", "iso-8859-3", "iso-ir-109", "iso8859-3", "iso88593", "iso_8859-3", "iso_8859-3:1988", "l3",
      "latin3"}},
    {"ISO-8859-4",
     EncodingKind::SingleByte,
     "ISO-8859-4",
     {"csisolatin4", "iso-8859-4", "iso-ir-110", "iso8859-4", "iso88594", "iso_8859-4", "iso_8859-4:1988", "l4",
      "latin4"}},
    {"ISO-8859-5",
     EncodingKind::SingleByte,
     "ISO-8859-5",
     {"csisolatincyrillic", "cyrillic", "iso-8859-5", "iso-ir-144", "iso8859-5", "iso88595", "iso_8859-5",
      "iso_8859-5:1988"}},
    {"ISO-8859-6",
     EncodingKind::SingleByte,
     "ISO-8859-6",
     {"arabic", "asmo-708", "csiso88596e", "csiso88596i", "csisolatinarabic", "ecma-114", "iso-8859-6", "iso-8859-6-e",
      "iso-8859-6-i", "iso-ir-127", "iso8859-6", "iso88596", "iso_8859-6", "iso_8859-6:1987"}},
    {"ISO-8859-7",
     EncodingKind::SingleByte,
     "ISO-8859-7",
     {"csisolatingreek", "ecma-118", "elot_928", "greek", "greek8", "iso-8859-7", "iso-ir-126", "iso8859-7", "iso88597",
      "iso_8859-7", "iso_8859-7:1987", "sun_eu_greek"}},
    {"ISO-8859-8",
     EncodingKind::SingleByte,
     "ISO-8859-8",
     {"csiso88598e", "csisolatinhebrew", "hebrew", "iso-8859-8", "iso-8859-8-e", "iso-ir-138", "iso8859-8", "iso88598",
      "iso_8859-8", "iso_8859-8:1988", "visual"}},
    {"ISO-8859-8-I", EncodingKind::SingleByte, "ISO-8859-8", {"csiso88598i", "iso-8859-8-i", "logical"}},
    {"ISO-8859-10",
     EncodingKind::SingleByte,
     "ISO-8859-10",
     {"csisolatin6", "iso-8859-10", "iso-ir-157", "iso8859-10", "iso885910", "l6", "latin6"}},
    {"ISO-8859-13", EncodingKind::SingleByte, "ISO-8859-13", {"iso-8859-13", "iso8859-13", "iso885913"}},
    {"ISO-8859-14", EncodingKind::SingleByte, "ISO-8859-14", {"iso-8859-14", "iso8859-14", "iso885914"}},
    {"ISO-8859-15",
     EncodingKind::SingleByte,
     "ISO-8859-15",
     {"csisolatin9", "iso-8859-15", "iso8859-15", "iso885915", "iso_8859-15", "l9"}},
    {"ISO-8859-16", EncodingKind::SingleByte, "ISO-8859-16", {"iso-8859-16"}},
    {"KOI8-R", EncodingKind::SingleByte, "KOI8-R", {"cskoi8r", "koi", "koi8", "koi8-r", "koi8_r"}},
    {"KOI8-U", EncodingKind::SingleByte, "KOI8-U", {"koi8-ru", "koi8-u"}},
    {"macintosh", EncodingKind::SingleByte, "MACINTOSH", {"csmacintosh", "mac", "macintosh", "x-mac-roman"}},
    {"windows-874",
     EncodingKind::SingleByte,
     "CP874",
     {"dos-874", "iso-8859-11", "iso8859-11", "iso885911", "tis-620", "windows-874"}},
    {"windows-1250", EncodingKind::SingleByte, "CP1250", {"cp1250", "windows-1250", "x-cp1250"}},
    {"windows-1251", EncodingKind::SingleByte, "CP1251", {"cp1251", "windows-1251", "x-cp1251"}},
    {"windows-1252",
     EncodingKind::SingleByte,
     "CP1252",
     {"ansi_x3.4-1968", "ascii", "cp1252", "cp819", "csisolatin1", "ibm819", "iso-8859-1", "iso-ir-100", "iso8859-1",
      "iso88591", "iso_8859-1", "iso_8859-1:1987", "l1", "latin1", "us-ascii", "windows-1252", "x-cp1252"}},
    {"windows-1253", EncodingKind::SingleByte, "CP1253", {"cp1253", "windows-1253", "x-cp1253"}},
    {"windows-1254",
     EncodingKind::SingleByte,
     "CP1254",
     {"cp1254", "csisolatin5", "iso-8859-9", "iso-ir-148", "iso8859-9", "iso88599", "iso_8859-9", "iso_8859-9:1989",
      "l5", "latin5", "windows-1254", "x-cp1254"}},
    {"windows-1255", EncodingKind::SingleByte, "CP1255", {"cp1255", "windows-1255", "x-cp1255"}},
    {"windows-1256", EncodingKind::SingleByte, "CP1256", {"cp1256", "windows-1256", "x-cp1256"}},
    {"windows-1257", EncodingKind::SingleByte, "CP1257", {"cp1257", "windows-1257", "x-cp1257"}},
    {"windows-1258", EncodingKind::SingleByte, "CP1258", {"cp1258", "windows-1258", "x-cp1258"}},
    {"x-mac-cyrillic", EncodingKind::SingleByte, "MAC-CYRILLIC", {"x-mac-cyrillic", "x-mac-ukrainian"}},
    // The GBK decoder is the gb18030 decoder.
    {"GBK",
     EncodingKind::MultiByte,
     "GB18030",
     {"chinese", "csgb2312", "csiso58gb231280", "gb2312", "gb_2312", "gb_2312-80", "gbk", "iso-ir-58", "x-gbk"}},
    {"gb18030", EncodingKind::MultiByte, "GB18030", {"gb18030"}},
    {"Big5", EncodingKind::MultiByte, "BIG5-HKSCS", {"big5", "big5-hkscs", "cn-big5", "csbig5", "x-x-big5"}},
    {"EUC-JP", EncodingKind::MultiByte, "EUC-JP", {"cseucpkdfmtjapanese", "euc-jp", "x-euc-jp"}},
    {"ISO-2022-JP", EncodingKind::MultiByte, "ISO-2022-JP", {"csiso2022jp", "iso-2022-jp"}},
    {"Shift_JIS",
     EncodingKind::MultiByte,
     "WINDOWS-31J",
     {"csshiftjis", "ms932", "ms_kanji", "shift-jis", "shift_jis", "sjis", "windows-31j", "x-sjis"}},
    {"EUC-KR",
     EncodingKind::MultiByte,
     "CP949",
     {"cseuckr", "csksc56011987", "euc-kr", "iso-ir-149", "korean", "ks_c_5601-1987", "ks_c_5601-1989", "ksc5601",
      "ksc_5601", "windows-949"}},
    {"replacement",
     EncodingKind::Replacement,
     nullptr,
     {"csiso2022kr", "hz-gb-2312", "iso-2022-cn", "iso-2022-cn-ext", "iso-2022-kr", "replacement"}},
    {"UTF-16BE", EncodingKind::Utf16Be, nullptr, {"unicodefffe", "utf-16be"}},
    {"UTF-16LE",
     EncodingKind::Utf16Le,
     nullptr,
     {"csunicode", "iso-10646-ucs-2", "ucs-2", "unicode", "unicodefeff", "utf-16", "utf-16le"}},
    {"x-user-defined", EncodingKind::UserDefined, nullptr, {"x-user-defined"}},
};
static_assert(sizeof(kEncodings) / sizeof(kEncodings[0]) == kEncodingCount);

// Label to table index, built by the first caller; the language makes other threads wait for that.
// Nothing changes the map afterwards, so it can be read without a lock. It is never deleted, which
// keeps lookups valid even while static objects are being destroyed at exit. The keys are views of
// the string literals in the table and own no memory.
const std::unordered_map<std::string_view, int>& label_index() {
  static const auto* map = [] {
    auto* m = new std::unordered_map<std::string_view, int>;
    // emplace does not overwrite, so if two rows listed the same label, the earlier row would keep
    // it.
    for (int i = 0; i < kEncodingCount; ++i)
      for (auto label : kEncodings[i].labels) m->emplace(label, i);
    return m;
  }();
  return *map;
}

}  // namespace

// The index is not checked, so it must lie between 0 and kEncodingCount - 1. Values from utf8()
// and encoding_for_label() do.
std::string_view Encoding::name() const { return kEncodings[index].name; }

// Returns a reference into the constant table, valid for the whole run. The same index range
// applies as for name().
const EncodingInfo& info(Encoding encoding) { return kEncodings[encoding.index]; }

Encoding utf8() { return Encoding{0}; }

// For example, " Latin1 " is trimmed and lower-cased to "latin1", which is listed under
// windows-1252, so the result has index 21 and its name() is "windows-1252". Several labels
// resolve like this to an encoding with another name: "iso-8859-1" and "us-ascii" also give
// windows-1252, and "gb2312" gives GBK.
std::optional<Encoding> encoding_for_label(std::string_view label) {
  label = trim_ascii_space(label);
  // The length limit protects the fixed buffer below and turns no known label away: the longest in
  // the table, "cseucpkdfmtjapanese", has 19 characters.
  if (label.empty() || label.size() > 32) return std::nullopt;
  char buf[32];
  for (std::size_t i = 0; i < label.size(); ++i) buf[i] = ascii_lower(label[i]);
  const auto& map = label_index();
  // The buffer has no terminating zero, so the view needs the explicit length. It is only used for
  // this search; the result carries just the index.
  auto it = map.find(std::string_view(buf, label.size()));
  if (it == map.end()) return std::nullopt;
  return Encoding{it->second};
}

}  // namespace quorvanta::text
