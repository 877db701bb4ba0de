// Builds small asset tables in tests, compressed the way the build does it.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "lib/assets/asset_table.h"

namespace quorvanta::testing {

std::string brotli(const std::string& raw);

class FixtureTable {
 public:
  // Adds `key` with `raw` compressed; `stored` overrides the stored bytes (for corrupt records).
  FixtureTable& add(std::string key, const std::string& raw);
  FixtureTable& add_stored(std::string key, std::string stored, std::size_t raw_size);
  const assets::Table& table();

 private:
  std::deque<std::string> keys_;
  std::deque<std::string> blobs_;
  std::vector<assets::Entry> entries_;
  assets::Table table_{};
};

}  // namespace quorvanta::testing
