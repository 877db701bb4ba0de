/*
 * Checks the two values an update manifest is read for here: versions and release dates. Version
 * strings are parsed, then ordered with compare, whose sign gives the result. Dates are parsed
 * from RFC 3339 and written out again in a second form. Both parsers return an empty result for
 * malformed text.
 */
#include "platform/updater/semver.h"

#include <gtest/gtest.h>

#include "platform/updater/release_date.h"

namespace {

using namespace quorvanta::platform::updater;

TEST(Semver, ParsesOnlyWellFormedVersions) {
  // 18446744073709551615 is 2^64 - 1, the largest number a 64-bit field holds. A lone zero is a
  // valid identifier, as in "0.3.7".
  for (const char* good :
       {"0.1.0", "1.2.3", "10.20.30", "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-0.3.7", "1.0.0-x.7.z.92",
        "1.0.0+20130313144700", "1.0.0-beta+exp.sha.5114f85", "1.0.0-x-y-z.--", "18446744073709551615.0.0"}) {
    EXPECT_TRUE(parse_version(good)) << good;
  }
  // One more than that maximum must be refused, not wrapped round to 0. Leading zeros are refused
  // in the three numbers and in numeric pre-release parts.
  for (const char* bad :
       {"", "1", "1.2", "1.2.3.4", "v1.2.3", "01.2.3", "1.02.3", "1.2.03", "1.2.3-", "1.2.3+", "1.2.3-01", "1.2.3-a..b",
        "1.2.3+a..b", "1.2.3-a_b", " 1.2.3", "1.2.3 ", "1.-2.3", "18446744073709551616.0.0", "a.b.c"}) {
    EXPECT_FALSE(parse_version(bad)) << bad;
  }
  auto v = parse_version("1.0.0-rc.1+build.5");
  ASSERT_TRUE(v);
  // The pre-release is split at its dots because precedence goes part by part; the build text
  // stays whole.
  EXPECT_EQ(v->pre, (std::vector<std::string>{"rc", "1"}));
  EXPECT_EQ(v->build, "build.5");
}

TEST(Semver, OrdersByPrecedence) {
  // Each is lower than the next, by the rules of semver.org.
  const char* ascending[] = {"0.0.9",         "0.1.0-alpha",      "0.1.0",      "1.0.0-alpha",
                             "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
                             "1.0.0-beta.11", "1.0.0-rc.1",       "1.0.0",      "1.0.1",
                             "1.1.0",         "1.10.0",           "2.0.0"};
  // Compares neighbours in both directions, so a compare that ignores the order of its arguments
  // fails.
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    auto a = *parse_version(ascending[i]), b = *parse_version(ascending[i + 1]);
    EXPECT_LT(compare(a, b), 0) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(compare(b, a), 0) << ascending[i + 1] << " > " << ascending[i];
  }
  // Build metadata has no part in precedence, so these count as equal.
  EXPECT_EQ(compare(*parse_version("1.0.0+a"), *parse_version("1.0.0+b")), 0);
  EXPECT_EQ(compare(*parse_version("1.0.0-rc.1+a"), *parse_version("1.0.0-rc.1")), 0);
  // As text, "10" would sort before "2".
  EXPECT_LT(compare(*parse_version("1.0.0-2"), *parse_version("1.0.0-10")), 0);
  // Both numbers exceed 64 bits and must still compare by value.
  EXPECT_LT(compare(*parse_version("1.0.0-99999999999999999999"), *parse_version("1.0.0-100000000000000000000")), 0);
}

TEST(ReleaseDate, ParsesRfc3339AndWritesTheReportForm) {
  struct Case {
    const char* manifest;
    const char* report;  // null: rejected
  };
  // The report keeps the local time and its offset, drops the hour's leading zero, and trims the
  // fraction to between one and nine digits. So "00:00:00.250+05:30" becomes "0:00:00.25
  // +05:30:00", and no fraction becomes ".0". An offset of -00:00 is written with a plus sign.
  for (const Case& c : {
           Case{"2025-03-07T14:05:09Z", "2025-03-07 14:05:09.0 +00:00:00"},
           Case{"2025-03-07T09:30:00-03:00", "2025-03-07 9:30:00.0 -03:00:00"},
           Case{"2025-03-07T00:00:00.250+05:30", "2025-03-07 0:00:00.25 +05:30:00"},
           Case{"2025-03-07T23:59:59.000000001z", "2025-03-07 23:59:59.000000001 +00:00:00"},
           Case{"2025-03-07t10:00:00.1234567891234Z", "2025-03-07 10:00:00.123456789 +00:00:00"},
           Case{"2024-02-29T10:00:00.000+00:00", "2024-02-29 10:00:00.0 +00:00:00"},
           Case{"0099-12-31T01:02:03-00:00", "0099-12-31 1:02:03.0 +00:00:00"},
           Case{"2025-02-29T10:00:00Z", nullptr},
           Case{"2025-03-07 14:05:09Z", nullptr},
           Case{"2025-03-07T14:05:09", nullptr},
           Case{"2025-03-07T24:00:00Z", nullptr},
           Case{"2025-03-07T14:05:09.Z", nullptr},
           Case{"2025-03-07T14:05:09+0300", nullptr},
           Case{"2025-03-07T14:05:09+24:00", nullptr},
           Case{"2025-13-07T14:05:09Z", nullptr},
           Case{"2025-03-07T14:05:09Zjunk", nullptr},
           Case{"2025-3-7T14:05:09Z", nullptr},
       }) {
    auto date = parse_rfc3339(c.manifest);
    if (!c.report) {
      EXPECT_FALSE(date) << c.manifest;
      continue;
    }
    ASSERT_TRUE(date) << c.manifest;
    EXPECT_EQ(format_release_date(*date), c.report) << c.manifest;
  }
}

}  // namespace
