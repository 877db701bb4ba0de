/*
 * Converts bytes to padded Base64 and back, three bytes to four characters at a time, with the
 * last partial group handled apart. Both directions share one alphabet: the decoder's table is
 * built from it at compile time.
 */
#include "text/base64.h"

#include <array>
#include <cstdint>

namespace quorvanta::text {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> make_values() {
  std::array<std::int8_t, 256> v{};
  // -1 marks characters outside the alphabet, '=' among them, so padding in a wrong place fails
  // like any other bad character.
  for (auto& x : v) x = -1;
  for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return v;
}
constexpr auto kValues = make_values();

}  // namespace

std::string base64_encode(std::string_view bytes) {
  // Filled with '=' in advance, so a short last group only overwrites the characters it needs.
  // "Ma" gives the values 19, 22 and 4, hence "TWE=".
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0, o = 0;
  for (; i + 3 <= bytes.size(); i += 3, o += 4) {
    std::uint32_t n = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
    out[o] = kAlphabet[n >> 18];
    out[o + 1] = kAlphabet[(n >> 12) & 63];
    out[o + 2] = kAlphabet[(n >> 6) & 63];
    out[o + 3] = kAlphabet[n & 63];
  }
  if (std::size_t rest = bytes.size() - i) {
    std::uint32_t n = in[i] << 16;
    if (rest == 2) n |= in[i + 1] << 8;
    out[o] = kAlphabet[n >> 18];
    out[o + 1] = kAlphabet[(n >> 12) & 63];
    if (rest == 2) out[o + 2] = kAlphabet[(n >> 6) & 63];
  }
  return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
  if (text.size() % 4) return std::nullopt;
  std::size_t pad = 0;
  // Text that is not empty has at least four characters here, so looking two back is in range.
  if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
  std::string out;
  out.resize(text.size() / 4 * 3 - pad);
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t full = text.size() - (pad ? 4 : 0);
  std::size_t o = 0;
  for (std::size_t i = 0; i < full; i += 4, o += 3) {
    int a = kValues[in[i]], b = kValues[in[i + 1]], c = kValues[in[i + 2]], d = kValues[in[i + 3]];
    // A single -1 makes the combined value negative, so one test covers all four characters.
    if ((a | b | c | d) < 0) return std::nullopt;
    std::uint32_t n = (a << 18) | (b << 12) | (c << 6) | d;
    out[o] = static_cast<char>(n >> 16);
    out[o + 1] = static_cast<char>(n >> 8);
    out[o + 2] = static_cast<char>(n);
  }
  if (pad) {
    const std::size_t i = full;
    int a = kValues[in[i]], b = kValues[in[i + 1]];
    int c = pad == 1 ? kValues[in[i + 2]] : 0;
    if ((a | b | c) < 0) return std::nullopt;
    // Bits past the last byte must be zero: each byte string has one encoding.
    if (pad == 1 ? (c & 3) : (b & 15)) return std::nullopt;
    std::uint32_t n = (a << 18) | (b << 12) | (c << 6);
    out[o] = static_cast<char>(n >> 16);
    if (pad == 1) out[o + 1] = static_cast<char>(n >> 8);
  }
  return out;
}

}  // namespace quorvanta::text
