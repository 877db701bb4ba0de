// One page command call and the promise it must answer exactly once.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/http_client.h"

namespace quorvanta::platform {

// Ordered: the page reads result records with their keys in declaration order.
using Json = nlohmann::ordered_json;

class App;
class Window;

// Answers the page's promise once; later answers are ignored. Safe from any thread.
class Responder {
 public:
  // `send(ok, payload)`: payload is the JSON text of the value, or the error text.
  explicit Responder(std::function<void(bool ok, std::string payload)> send) : send_(std::move(send)) {}

  void resolve(const Json& value) { answer(true, value.dump()); }
  void reject(std::string message) { answer(false, std::move(message)); }
  bool answered() const { return answered_.load(); }

 private:
  void answer(bool ok, std::string payload) {
    if (answered_.exchange(true)) return;
    send_(ok, std::move(payload));
  }
  std::function<void(bool, std::string)> send_;
  std::atomic<bool> answered_{false};
};

struct Invocation {
  std::string command;
  Json args;
  App* app = nullptr;
  Window* window = nullptr;
  std::shared_ptr<Responder> responder;
  // Cancelled when the calling page goes (it navigates, reloads or its process ends).
  std::shared_ptr<http::Scope> page;
};

// A built-in module registered on the running application under a name (`updater`).
class Plugin {
 public:
  virtual ~Plugin() = default;
  // Serves `plugin:<name>|<command>`; returns false when the module has no such command.
  virtual bool handle(std::string_view command, const Json& args, std::shared_ptr<Responder> responder) = 0;
};

}  // namespace quorvanta::platform
