#include <gtest/gtest.h>

#include <string>

#include "support/bytes.h"
#include "text/ascii.h"
#include "text/decode.h"
#include "text/utf8.h"

namespace quorvanta::text {
namespace {

const std::string r(kReplacement);

TEST(AsciiCase, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(ascii_lowered("Content-TYPE: Ab@[`{"), "content-type: ab@[`{");
  EXPECT_EQ(ascii_lowered("\xC3\x89T\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // É stays É
  EXPECT_EQ(ascii_upper('q'), 'Q');
  EXPECT_EQ(ascii_upper('{'), '{');
  struct Case {
    const char *a, *b;
    bool equal, starts, ends;
  } cases[] = {
      {"HTTPS://x", "https://x", true, true, true},
      {"https://x", "https://", false, true, false},
      {"setup.EXE", ".exe", false, false, true},
      {"Location", "location", true, true, true},
      {"", "", true, true, true},
      {"ab", "abc", false, false, false},
      {"\xC3\x89", "\xC3\xA9", false, false, false},  // no fold beyond ASCII
      {"@", "`", false, false, false},                // neighbours of the letters stay apart
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ascii_iequals(c.a, c.b), c.equal) << c.a << " " << c.b;
    EXPECT_EQ(ascii_istarts_with(c.a, c.b), c.starts) << c.a << " " << c.b;
    EXPECT_EQ(ascii_iends_with(c.a, c.b), c.ends) << c.a << " " << c.b;
  }
}

using quorvanta::testing::bytes;

TEST(Utf8, ReplacesEachMaximalIllFormedSubpartOnce) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain ascii", "plain ascii"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xEF\xBB\xBF"
       "bom",
       "\xEF\xBB\xBF"
       "bom"},  // a byte-order mark is text here
      {r, r},
      {bytes({0x80}), r},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {bytes({0xC0, 0xAF}), r + r},            // overlong lead is never valid
      {bytes({0xE0, 0x80, 0x80}), r + r + r},  // second byte below A0
      {bytes({0xED, 0xA0, 0x80}), r + r + r},  // surrogate
      {bytes({0xF4, 0x90, 0x80, 0x80}), r + r + r + r},
      {bytes({0xE2, 0x82}), r},             // cut short at the end
      {bytes({0xE2, 0x82, 'a'}), r + "a"},  // cut short, next byte kept
      {bytes({0xF0, 0x9F, 0x98}) + "\xF0\x9F\x98\x80", r + "\xF0\x9F\x98\x80"},
      {"caf\xC3\xA9" + bytes({0xFF}) + "!", "caf\xC3\xA9" + r + "!"},
      {std::string(20, 'a') + "\xC3", std::string(20, 'a') + r},  // past the word-wide ASCII scan
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_valid_utf8(c.in), c.out) << c.in;
    EXPECT_EQ(is_utf8(c.in), c.in == c.out) << c.in;
    // The UTF-8 decoder is the same, but that it takes a byte-order mark off.
    EXPECT_EQ(decode(c.in, utf8()), c.in.starts_with("\xEF\xBB\xBF") ? c.out.substr(3) : c.out) << c.in;
    // Reading code point by code point gives the same text.
    std::string written;
    for (std::size_t i = 0; i < c.in.size();) append_utf8(written, read_code_point(c.in, i));
    EXPECT_EQ(written, c.out) << c.in;
  }
}

TEST(Utf8, WritesAndReadsEveryLength) {
  for (char32_t cp :
       {U'\0', U'A', U'\x7F', U'\x80', U'\x7FF', U'\x800', U'\xFFFD', U'\xFFFF', U'\x10000', U'\x10FFFF'}) {
    std::string out;
    append_utf8(out, cp);
    EXPECT_EQ(out.size(), cp < 0x80 ? 1u : cp < 0x800 ? 2u : cp < 0x10000 ? 3u : 4u) << unsigned(cp);
    std::size_t i = 0;
    EXPECT_EQ(read_code_point(out, i), cp);
    EXPECT_EQ(i, out.size());
    EXPECT_TRUE(is_utf8(out));
  }
}

}  // namespace
}  // namespace quorvanta::text
