// What the command bridge does with one message of the page, decided before anything runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/invocation.h"

namespace quorvanta::platform {

struct BridgeMessage {
  std::string_view payload;   // the text the bridge script posted
  std::string_view key;       // this run's invoke key, in hex
  std::string_view page_uri;  // the document that posted it
  std::string_view origin;    // the page origin
  std::string_view window;    // the label of its window
};

struct Route {
  enum class Kind {
    kDrop,           // not from our bridge script: never answered; `text` is logged
    kReject,         // answered with the error `text`
    kModule,         // "plugin:<module>|<name>": a built-in, else the plugin of `module`
    kCloseResource,  // "plugin:resources|close": the module that made the resource closes it
    kHandler,        // the program's own command `command`
  };
  Kind kind = Kind::kDrop;
  std::string text;
  std::string command;
  std::string module;
  std::string name;
  Json args = Json::object();
};

using Router = std::function<Route(const BridgeMessage&)>;

// Answers whether the page of a window may call a built-in command ("plugin:<module>|<cmd>").
using GrantCheck = std::function<bool(std::string_view window_label, std::string_view command)>;

}  // namespace quorvanta::platform
