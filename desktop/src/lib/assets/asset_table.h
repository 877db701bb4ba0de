// The web UI's files, Brotli-compressed (where that pays) into the executable's read-only data at build time.
#pragma once

#include <cstddef>
#include <string_view>

namespace quorvanta::assets {

struct Entry {
  std::string_view key;  // "/index.html", "/assets/images/quorvanta-logo.png", ...
  const unsigned char* data;
  std::size_t size;      // stored bytes: Brotli, or the file itself when that is no larger (size == raw_size)
  std::size_t raw_size;  // served bytes, known at build time so decoding writes in place
};

// Entries sorted by key; identical files point at one stored byte sequence.
struct Table {
  const Entry* entries;
  std::size_t count;
};

// The table generated from the web build (linked into the program only).
const Table& embedded();

}  // namespace quorvanta::assets
