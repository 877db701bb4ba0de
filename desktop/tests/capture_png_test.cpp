/*
 * Follows a capture from raw pixels to the text handed to the page: premultiplied words become
 * straight RGBA in place, the rows are encoded as PNG, and the PNG is wrapped in a base64 data
 * URL. Each stage is tested alone with small hand-made input. `decode` reads the PNG back through
 * libpng, so the pixels are compared and not the compressed bytes.
 */
#include "lib/commands/capture_png.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lib/commands/capture_data_url.h"

namespace {

using quorvanta::commands::encode_png;
using quorvanta::commands::png_data_url;
using quorvanta::commands::premultiplied_argb_to_rgba;
using quorvanta::commands::RgbaImage;

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// Uses libpng's simplified API, where `version` must be set before reading begins. On failure it
// records a test failure and returns what it has, with a size of 0x0 if the header could not be
// read.
Decoded decode(const std::string& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    ADD_FAILURE() << "not a PNG: " << image.message;
    return out;
  }
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  // Has to follow the choice of format, since the size depends on it: four bytes per pixel for
  // RGBA.
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    ADD_FAILURE() << "cannot decode: " << image.message;
  }
  return out;
}

// Each colour is multiplied by 255 and divided by alpha, with rounding. In 0x80400020 red is 64 *
// 255 / 128 = 127.5, giving 128, and blue is 32 * 255 / 128 = 63.75, giving 64. Alpha 0 gives all
// zeros instead of a division by zero. In 0x40ff8000 red would be 1016 and is held at 255.
TEST(CapturePixels, TurnsPremultipliedWordsIntoStraightRgba) {
  struct Case {
    std::uint32_t argb;
    std::uint8_t rgba[4];
  };
  for (const Case& c : {
           Case{0xff102030, {0x10, 0x20, 0x30, 0xff}}, Case{0x00000000, {0, 0, 0, 0}},
           Case{0x80400020, {128, 0, 64, 0x80}}, Case{0x01010000, {255, 0, 0, 1}},
           Case{0x40ff8000, {255, 255, 0, 0x40}},  // colour above alpha: clamped, not wrapped
       }) {
    std::uint8_t px[4];
    // Copies the word in the machine's own byte order, so on a little-endian machine the bytes go
    // in as blue, green, red, alpha.
    std::memcpy(px, &c.argb, 4);
    premultiplied_argb_to_rgba(px, 1, 1, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(px, px + 4), std::vector<std::uint8_t>(c.rgba, c.rgba + 4))
        << std::hex << c.argb;
  }
}

// Two pixels fill 8 of the 12 bytes in a row. The 0xab filler must survive, and the second row is
// only found if the stride is used rather than width times four.
TEST(CapturePixels, LeavesRowPaddingAlone) {
  const std::uint32_t words[2] = {0xff0000ff, 0xffff0000};
  std::vector<std::uint8_t> buffer(2 * 12, 0xab);  // 2x2 pixels, rows of 12 bytes
  for (int row = 0; row < 2; ++row) std::memcpy(buffer.data() + row * 12, words, 8);
  premultiplied_argb_to_rgba(buffer.data(), 2, 2, 12);
  for (int row = 0; row < 2; ++row) {
    const std::uint8_t* p = buffer.data() + row * 12;
    EXPECT_EQ(std::vector<std::uint8_t>(p, p + 12),
              (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 0, 0, 255, 0xab, 0xab, 0xab, 0xab}));
  }
}

TEST(CapturePng, WritesEightBitRgbaThatDecodesToTheSamePixels) {
  // 3x2, rows padded to 16 bytes; transparent and half-transparent pixels included.
  const std::uint8_t rows[2][16] = {
      {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 9},
      {10, 20, 30, 0, 200, 100, 50, 128, 255, 255, 255, 255, 9, 9, 9, 9},
  };
  std::string png, error;
  // The last number is the stride: 12 bytes of pixels and 4 of padding per row. The 9s in the
  // padding would show up in the decoded image if the stride were ignored.
  ASSERT_TRUE(encode_png({&rows[0][0], 3, 2, 16}, png, error)) << error;

  // The signature takes 8 bytes and the IHDR chunk 25, so this also guards the fixed offsets
  // below. Width and height fill bytes 16 to 23, which puts bit depth at 24 and colour type at 25.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(static_cast<unsigned char>(png[24]), 8) << "bit depth";
  EXPECT_EQ(static_cast<unsigned char>(png[25]), 6) << "colour type";

  const Decoded d = decode(png);
  EXPECT_EQ(d.width, 3);
  EXPECT_EQ(d.height, 2);
  // Joins the rows without their padding. The pixel with alpha 0 must keep its 10, 20, 30, as
  // straight alpha stores colour independently.
  std::vector<std::uint8_t> expected(rows[0], rows[0] + 12);
  expected.insert(expected.end(), rows[1], rows[1] + 12);
  EXPECT_EQ(d.rgba, expected);
}

TEST(CapturePng, ReportsWhatTheEncoderRefuses) {
  // One pixel more than libpng's default width limit of 1000000, with a full row of memory behind
  // it so that only the limit is at issue.
  static std::vector<std::uint8_t> wide(4 * 1000001, 0);
  struct Case {
    const char* name;
    RgbaImage image;
  };
  for (const Case& c : {
           Case{"zero width", {wide.data(), 0, 1, 4}},
           Case{"zero height", {wide.data(), 1, 0, 4}},
           Case{"wider than the encoder allows", {wide.data(), 1000001, 1, wide.size()}},
           Case{"no pixels", {nullptr, 2, 2, 8}},
           Case{"rows shorter than the width", {wide.data(), 2, 2, 4}},
       }) {
    // Starts with content to prove that a refusal clears the output and leaves no earlier image in
    // it.
    std::string png = "stale", error;
    EXPECT_FALSE(encode_png(c.image, png, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_TRUE(png.empty()) << c.name;
  }
}

TEST(CaptureDataUrl, IsThePrefixAndStandardPaddedBase64) {
  struct Case {
    const char* bytes;
    const char* base64;
  };
  // The last row reaches the two symbols that the URL-safe alphabet replaces: its 24 bits split
  // into 62, 63, 62, 63.
  for (const Case& c : {
           Case{"", ""},
           Case{"f", "Zg=="},
           Case{"fo", "Zm8="},
           Case{"foo", "Zm9v"},
           Case{"foob", "Zm9vYg=="},
           Case{"fooba", "Zm9vYmE="},
           Case{"foobar", "Zm9vYmFy"},
           Case{"\xfb\xff\xbf", "+/+/"},
       }) {
    EXPECT_EQ(png_data_url(c.bytes), std::string("data:image/png;base64,") + c.base64) << c.bytes;
  }
}

TEST(CaptureDataUrl, LongInputStaysOnOneLineAndDecodesBack) {
  std::string bytes;
  // Since 7 is odd, the products run through all 256 byte values. 1001 is 3 * 333 + 2, so the text
  // also ends in padding.
  for (int i = 0; i < 1001; ++i) bytes.push_back(static_cast<char>(i * 7));
  const std::string url = png_data_url(bytes);
  const std::string prefix = "data:image/png;base64,";
  ASSERT_EQ(url.compare(0, prefix.size(), prefix), 0);
  const std::string body = url.substr(prefix.size());
  EXPECT_EQ(body.size() % 4, 0u);
  EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  gsize n = 0;
  // GLib's decoder skips characters outside the alphabet, so a line break would go unnoticed here;
  // the character check above is what catches it.
  guchar* raw = g_base64_decode(body.c_str(), &n);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), n), bytes);
  g_free(raw);
}

}  // namespace
