/*
 * Checks the base64 encoder and its strict decoder against fixed vectors, by round trip, and with
 * texts the decoder must refuse by returning an empty optional.
 */
#include "text/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvanta::text {
namespace {

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe\x80", 4), "AP/+gA=="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base64_encode(c.bytes), c.text);
    EXPECT_EQ(base64_decode(c.text), c.bytes) << c.text;
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  // Lengths 0 to 3 cover each padding case; 256 is the one that includes byte 0xff and leaves a
  // single byte over.
  for (std::size_t len : {0u, 1u, 2u, 3u, 255u, 256u}) {
    std::string bytes = all.substr(0, len);
    EXPECT_EQ(base64_decode(base64_encode(bytes)), bytes) << len;
  }
}

TEST(Base64, RejectsWhatIsNotPaddedStandardBase64) {
  // In `Zh==` the `h` is 33, binary 100001, and its low four bits belong to no byte, so they must
  // be zero as in `Zg==`.
  for (const char* text : {"Zg", "Zg=", "Z===", "Zm9v\n", "Zm 9v", "Zm9-", "Zm9_", "Zg==Zg==", "=Zg=", "Zm=v",
                           "Zh==", "Zm9=", "Zm9vYh=="}) {  // bits after the last byte set
    EXPECT_FALSE(base64_decode(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace quorvanta::text
