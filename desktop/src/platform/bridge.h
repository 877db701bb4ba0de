// The command bridge: the page's calls, posted by the bridge script, routed by the router `run`
// hands us and answered once each, in the script context they came from.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/app_window.h"
#include "platform/builtin_commands.h"

typedef struct _WebKitScriptMessageReply WebKitScriptMessageReply;

namespace quorvanta::platform {

class Bridge {
 public:
  Bridge(App& app, const Context& context, std::string key_hex, InvokeHandler handler)
      : app_(app), context_(context), key_hex_(std::move(key_hex)), handler_(std::move(handler)), builtins_(context) {}

  void register_plugin(std::string name, std::shared_ptr<Plugin> plugin) {
    plugins_[std::move(name)] = std::move(plugin);
  }
  std::shared_ptr<Plugin> plugin(std::string_view name) const {
    auto it = plugins_.find(name);
    return it == plugins_.end() ? nullptr : it->second;
  }

  // Listens to the messages of the window's page; its content manager has the handler registered.
  void attach(WebKitUserContentManager* content, AppWindow& window);

  // A message's reply and the script context the message came in.
  struct Reply {
    WebKitScriptMessageReply* reply;
    void* context;  // the JSCContext
  };
  void dispatch(AppWindow& window, const std::string& payload, const std::string& uri, Reply reply);

 private:
  App& app_;
  const Context& context_;
  std::string key_hex_;
  InvokeHandler handler_;
  BuiltIns builtins_;
  std::map<std::string, std::shared_ptr<Plugin>, std::less<>> plugins_;
  static constexpr std::size_t kMaxDropped = 4096;
  std::vector<WebKitScriptMessageReply*> dropped_;
};

}  // namespace quorvanta::platform
