// A command's result: a JSON value for the page, or an error text that rejects its promise.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace quorvanta::commands {

// Ordered: the page reads result records with their keys in declaration order.
using Json = nlohmann::ordered_json;

struct Outcome {
  bool ok = false;
  Json value;
  std::string error;

  static Outcome success(Json v) { return {true, std::move(v), {}}; }
  static Outcome failure(std::string text) { return {false, nullptr, std::move(text)}; }
};

}  // namespace quorvanta::commands
