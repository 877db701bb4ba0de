/*
 * Covers the path from a response's content type to UTF-8 text: the charset parameter is read, its
 * label is mapped to an encoding, and the body is decoded with it. The first two tests check those
 * lookups alone and the third the whole path through `decode_body`, with malformed input included.
 * The last one decodes on several threads at once. Non-ASCII bytes are written as numbers, so the
 * source file's own encoding has no influence.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/bytes.h"
#include "text/content_type.h"
#include "text/decode.h"
#include "text/encoding.h"

namespace quorvanta::text {
namespace {

using quorvanta::testing::bytes;

// Labels are matched after trimming outer blanks and ignoring case, but an inner space is not
// forgiven. Several labels share one encoding, and the result carries that encoding's name, not
// the label asked for: `us-ascii` gives `windows-1252`.
TEST(Charset, LabelsNameTheirEncoding) {
  struct Case {
    const char* label;
    const char* name;  // nullptr: unknown
  } cases[] = {
      {"utf-8", "UTF-8"},
      {"  UTF8\t", "UTF-8"},
      {"iso-8859-1", "windows-1252"},
      {"Latin1", "windows-1252"},
      {"us-ascii", "windows-1252"},
      {"iso-8859-9", "windows-1254"},
      {"tis-620", "windows-874"},
      {"gb2312", "GBK"},
      {"sjis", "Shift_JIS"},
      {"ks_c_5601-1987", "EUC-KR"},
      {"utf-16", "UTF-16LE"},
      {"unicodefffe", "UTF-16BE"},
      {"iso-2022-kr", "replacement"},
      {"x-user-defined", "x-user-defined"},
      {"utf-7", nullptr},
      {"", nullptr},
      {"utf 8", nullptr},
      {"iso-8859-1-and-a-very-long-tail-beyond-any-label", nullptr},
  };
  for (const auto& c : cases) {
    auto enc = encoding_for_label(c.label);
    if (c.name) {
      ASSERT_TRUE(enc.has_value()) << c.label;
      EXPECT_EQ(enc->name(), c.name) << c.label;
    } else {
      EXPECT_FALSE(enc.has_value()) << c.label;
    }
  }
}

TEST(Charset, ReadsTheCharsetParameter) {
  struct Case {
    const char* content_type;
    // Empty text and no value are different answers: `charset=` gives the first, while a missing
    // parameter or one without an equals sign gives the second. A semicolon inside quotes does not
    // end a parameter, so the `charset=big5` within `name` is not seen.
    std::optional<std::string> charset;
  } cases[] = {
      {"application/json; charset=utf-8", "utf-8"},
      {"text/plain;CHARSET=ISO-8859-1", "ISO-8859-1"},
      {"text/plain; format=flowed; charset=\"koi8-r\"", "koi8-r"},
      {"text/plain; name=\"a;charset=big5\"; charset=latin1", "latin1"},
      {"text/plain; foo; charset=gbk", "gbk"},
      {"text/plain; charset=", ""},
      {"text/plain", std::nullopt},
      {"", std::nullopt},
      {"text/plain; charset", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(charset_parameter(c.content_type), c.charset) << c.content_type;
}

// Without a charset, or with an unknown label, the body is read as UTF-8. The surrogates D83D and
// DE00 combine to 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600. The big-endian mark FE FF overrides
// even the label `utf-16le`. The replacement encoding turns any non-empty body into a single
// U+FFFD and leaves an empty one empty.
TEST(Charset, DecodesBodiesByTheirContentType) {
  struct Case {
    const char* content_type;
    std::string body;
    // Some expected texts are split into two literals before an `a`, because a hex escape takes in
    // all the hex digits after it and would swallow that letter.
    std::string text;
  } cases[] = {
      {"application/json", "{\"a\":\"\xC3\xA1\"}", "{\"a\":\"\xC3\xA1\"}"},
      // iso-8859-1 is windows-1252: 0x80 is the euro sign, 0x81 passes through as U+0081.
      {"text/plain; charset=iso-8859-1", bytes({'S', 0xE3, 'o', 0x80, 0x81}), "S\xC3\xA3o\xE2\x82\xAC\xC2\x81"},
      {"text/plain; charset=windows-1251", bytes({0xC0, 0xFF}), "\xD0\x90\xD1\x8F"},
      {"text/plain; charset=iso-8859-3", bytes({0xA5}), "\xEF\xBF\xBD"},  // unassigned
      {"text/plain; charset=koi8-u", bytes({0xAE}), "\xD1\x9E"},
      {"text/plain; charset=unknown-label", "\xC3\xA9", "\xC3\xA9"},
      // A byte-order mark wins over the label and is removed.
      {"text/plain; charset=iso-8859-1", bytes({0xFF, 0xFE, 'h', 0, 0xE9, 0}), "h\xC3\xA9"},
      {"text/plain; charset=utf-16le", bytes({0xFE, 0xFF, 0, 'h', 0xD8, 0x3D, 0xDE, 0x00}), "h\xF0\x9F\x98\x80"},
      {"text/plain; charset=windows-1252", bytes({0xEF, 0xBB, 0xBF, 'o', 'k'}), "ok"},
      {"text/plain; charset=utf-16le", bytes({'h', 0, 0x3D, 0xD8, 0x00, 0xDE}), "h\xF0\x9F\x98\x80"},
      // Malformed UTF-16: a lone trail, a lead before a non-trail, an odd last byte.
      {"text/plain; charset=utf-16le", bytes({0x00, 0xDC, 0x00, 0xD8, 'a', 0, 'b'}),
       "\xEF\xBF\xBD\xEF\xBF\xBD"
       "a\xEF\xBF\xBD"},
      {"text/plain; charset=shift_jis", bytes({0x82, 0xA0, '\\'}), "\xE3\x81\x82\\"},
      {"text/plain; charset=euc-kr", bytes({0xB0, 0xA1}), "\xEA\xB0\x80"},
      {"text/plain; charset=gbk", bytes({0xC4, 0xE3, 0x81}), "\xE4\xBD\xA0\xEF\xBF\xBD"},
      {"text/plain; charset=big5", bytes({0xA4, 0x40}), "\xE4\xB8\x80"},
      {"text/plain; charset=iso-2022-jp", bytes({0x1B, '$', 'B', 0x24, 0x22, 0x1B, '(', 'B', 'a'}),
       "\xE3\x81\x82"
       "a"},
      {"text/plain; charset=iso-2022-kr", "anything", "\xEF\xBF\xBD"},
      {"text/plain; charset=iso-2022-kr", "", ""},
      {"text/plain; charset=x-user-defined", bytes({'a', 0x80}), "a\xEF\x9E\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_body(c.body, c.content_type), c.text) << c.content_type;
}

// No other test here uses `latin2`, so these threads may well be the first to need its table.
TEST(Charset, BuildsItsTablesOnceUnderConcurrentUse) {
  std::vector<std::thread> threads;
  // Sized before the threads start, so each writes to its own element and the vector never moves.
  // They need no lock, and the results are read only after all have been joined.
  std::vector<std::string> out(8);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] { out[i] = decode_body(bytes({0xE9}), "text/plain; charset=latin2"); });
  for (auto& t : threads) t.join();
  for (const auto& s : out) EXPECT_EQ(s, "\xC3\xA9");
}

}  // namespace
}  // namespace quorvanta::text
