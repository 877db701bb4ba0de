/*
 * Compresses test data with Brotli and gathers it into an asset table that points into storage
 * owned by the fixture. Records are added first, and table() then sorts them by key and hands out
 * the view.
 */
#include "support/brotli_fixture.h"

#include <brotli/encode.h>

#include <algorithm>
#include <stdexcept>

namespace quorvanta::testing {

std::string brotli(const std::string& raw) {
  std::size_t size = BrotliEncoderMaxCompressedSize(raw.size());
  std::string out(size ? size : 16, '\0');
  size = out.size();
  // On entry size is the room in the buffer, on return the bytes written.
  if (!BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, raw.size(),
                             reinterpret_cast<const uint8_t*>(raw.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data())))
    throw std::runtime_error("brotli failed");
  out.resize(size);
  return out;
}

FixtureTable& FixtureTable::add(std::string key, const std::string& raw) {
  return add_stored(std::move(key), brotli(raw), raw.size());
}

FixtureTable& FixtureTable::add_stored(std::string key, std::string stored, std::size_t raw_size) {
  // The entry points into the stored strings, so they go in first. A deque does not move its
  // elements as it grows.
  keys_.push_back(std::move(key));
  blobs_.push_back(std::move(stored));
  entries_.push_back(
      {keys_.back(), reinterpret_cast<const unsigned char*>(blobs_.back().data()), blobs_.back().size(), raw_size});
  return *this;
}

const assets::Table& FixtureTable::table() {
  std::sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  // The view points into entries_, which a later add may reallocate, so take it after the last
  // one.
  table_ = {entries_.data(), entries_.size()};
  return table_;
}

}  // namespace quorvanta::testing
