#include "lib/bridge_route.h"

#include "platform/navigation_policy.h"

namespace quorvanta::bridge {
namespace {

using platform::Json;
using platform::Route;

Route decided(Route::Kind kind, std::string text) {
  Route route;
  route.kind = kind;
  route.text = std::move(text);
  return route;
}

Route reject(std::string text) { return decided(Route::Kind::kReject, std::move(text)); }

}  // namespace

Route route(const platform::BridgeMessage& message, const platform::GrantCheck& grant) {
  const std::string key_hex(message.key);
  Json parsed = Json::parse(message.payload, nullptr, false);
  // Text the parser refuses (a lone surrogate escape) that still carries this run's key comes
  // from our bridge: it is answered, never dropped as a stranger's.
  if (parsed.is_discarded() && message.payload.find("\"key\":\"" + key_hex + "\"") != std::string_view::npos)
    return reject("invalid message: not well-formed JSON text");
  const Json* key = parsed.is_object() && parsed.contains("key") ? &parsed["key"] : nullptr;
  if (!key || !key->is_string() || key->get<std::string>() != key_hex) {
    // The run's key stays out of the log: whoever reads it could then call the bridge.
    return decided(Route::Kind::kDrop,
                   "invoke key mismatch: received " +
                       (key ? (key->is_string() ? key->get<std::string>() : key->dump()) : std::string("none")));
  }
  const Json& cmd_value = parsed["cmd"];
  if (!cmd_value.is_string()) return reject("invalid command name");
  Route route;
  route.command = cmd_value.get<std::string>();
  if (parsed.contains("args") && parsed["args"].is_object()) route.args = std::move(parsed["args"]);
  // Built-ins and the update service included.
  if (!platform::navigation::same_origin(message.page_uri, message.origin))
    return reject("Command " + route.command + " not allowed by ACL");

  if (!route.command.starts_with("plugin:")) {
    route.kind = Route::Kind::kHandler;
    return route;
  }
  if (!grant || !grant(message.window, route.command))
    return reject("Command " + route.command + " not allowed by ACL");
  const std::size_t bar = route.command.find('|');
  route.module = route.command.substr(7, bar == std::string::npos ? std::string::npos : bar - 7);
  route.name = bar == std::string::npos ? "" : route.command.substr(bar + 1);
  route.kind =
      route.module == "resources" && route.name == "close" ? Route::Kind::kCloseResource : Route::Kind::kModule;
  return route;
}

}  // namespace quorvanta::bridge
