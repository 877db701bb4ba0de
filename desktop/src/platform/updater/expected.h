// A value or the text of what went wrong; the update service's error texts reach the page unchanged.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace quorvanta::platform::updater {

template <class T>
class Expected {
 public:
  Expected(T value) : value_(std::move(value)) {}  // NOLINT: implicit on purpose
  static Expected failure(std::string error) { return Expected(std::move(error), 0); }

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const std::string& error() const { return error_; }

 private:
  Expected(std::string error, int) : error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

}  // namespace quorvanta::platform::updater
