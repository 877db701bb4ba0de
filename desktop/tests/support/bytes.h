// Byte strings written as numbers, for input that is not text.
#pragma once

#include <initializer_list>
#include <string>

namespace quorvanta::testing {

inline std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace quorvanta::testing
