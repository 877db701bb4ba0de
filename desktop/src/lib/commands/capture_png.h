// The screenshot's picture: window pixels to 8-bit RGBA, then to a PNG file in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvanta::commands {

// Rows top-down, 4 bytes per pixel in the order red, green, blue, alpha (straight alpha).
struct RgbaImage {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::size_t stride = 0;  // bytes from one row to the next, at least 4 * width
};

// Turns native-endian 32-bit pixels with premultiplied alpha in the high byte (what the window
// system draws) into straight-alpha red, green, blue, alpha bytes, in place. Row padding is
// left untouched.
void premultiplied_argb_to_rgba(std::uint8_t* pixels, int width, int height, std::size_t stride);

// Writes `image` as a PNG (8 bits per channel, colour type 6, the encoder's default compression
// and filtering) into `png`. False, with the encoder's message in `error`, when it cannot.
bool encode_png(const RgbaImage& image, std::string& png, std::string& error);

}  // namespace quorvanta::commands
