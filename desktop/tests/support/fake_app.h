// An application without a window: plugins are kept by name and an exit is recorded.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app.h"

namespace quorvanta::testing {

class FakeApp : public platform::App {
 public:
  void register_plugin(std::string name, std::shared_ptr<platform::Plugin> plugin) override {
    plugins_[std::move(name)] = std::move(plugin);
  }
  std::shared_ptr<platform::Plugin> plugin(std::string_view name) const override {
    auto it = plugins_.find(std::string(name));
    return it == plugins_.end() ? nullptr : it->second;
  }
  platform::Window* window(std::string_view) const override { return nullptr; }
  void exit(int status) override { exits.push_back(status); }
  std::vector<int> exits;

 private:
  std::map<std::string, std::shared_ptr<platform::Plugin>> plugins_;
};

}  // namespace quorvanta::testing
