/*
 * Feeds raw message texts to `route` and checks the decision it returns: run the program's own
 * handler, call a module, close a resource, reject with a text, or drop. `message` builds the
 * payloads and `grant` stands in for the permission lookup. The key is judged first, then the
 * message's form, then the page's origin and the grant, and the rows are chosen to show which
 * check decides.
 */
#include "lib/bridge_route.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using quorvanta::platform::BridgeMessage;
using quorvanta::platform::Json;
using Kind = quorvanta::platform::Route::Kind;

constexpr std::string_view kKey = "00112233445566778899aabbccddeeff";
constexpr std::string_view kOrigin = "quorvanta://quorvanta.localhost";
const std::string kPage = std::string(kOrigin) + "/u/0/org/1/dashboard";

// Allows four commands, and those from the window `main` alone. `plugin:window|set_title` is left
// out so that a refusal can be tested.
bool grant(std::string_view window, std::string_view command) {
  return window == "main" && (command == "plugin:app|version" || command == "plugin:resources|close" ||
                              command == "plugin:updater|check" || command == "plugin:nothing");
}

// `cmd` and `args` are pasted in as raw JSON, so a string must bring its own quotes. That lets a
// row pass `7` as a command that is no string.
std::string message(std::string_view cmd, std::string args = R"({"a":1})") {
  return R"({"key":")" + std::string(kKey) + R"(","cmd":)" + std::string(cmd) + R"(,"args":)" + args + "}";
}

TEST(BridgeRoute, DecidesEachMessage) {
  struct Case {
    const char* name;
    std::string payload;
    std::string page = kPage;
    std::string window = "main";
    Kind kind;
    std::string text = "";
    // For a plugin command these hold the two halves: `plugin:app|version` gives `app` and
    // `version`, and without a bar the second half is empty.
    std::string module = "", command_name = "";
  } cases[] = {
      {"the program's own command", message(R"("desktop_api_request")"), kPage, "main", Kind::kHandler},
      {"a granted built-in", message(R"("plugin:app|version")"), kPage, "main", Kind::kModule, "", "app", "version"},
      {"a granted plugin command", message(R"("plugin:updater|check")"), kPage, "main", Kind::kModule, "", "updater",
       "check"},
      {"closing a resource", message(R"("plugin:resources|close")"), kPage, "main", Kind::kCloseResource, "",
       "resources", "close"},
      {"a module without a command", message(R"("plugin:nothing")"), kPage, "main", Kind::kModule, "", "nothing", ""},
      {"a built-in the grant leaves out", message(R"("plugin:window|set_title")"), kPage, "main", Kind::kReject,
       "Command plugin:window|set_title not allowed by ACL"},
      {"a granted command from another window", message(R"("plugin:app|version")"), kPage, "other", Kind::kReject,
       "Command plugin:app|version not allowed by ACL"},
      {"a document of another origin", message(R"("desktop_api_request")"), "https://example.com/", "main",
       Kind::kReject, "Command desktop_api_request not allowed by ACL"},
      {"another origin asking for a built-in", message(R"("plugin:app|version")"), "quorvanta://other.host/", "main",
       Kind::kReject, "Command plugin:app|version not allowed by ACL"},
      {"a command name that is no string", message("7"), kPage, "main", Kind::kReject, "invalid command name"},
      {"no command name", R"({"key":")" + std::string(kKey) + R"("})", kPage, "main", Kind::kReject,
       "invalid command name"},
      {"text the parser refuses, with our key", R"({"key":")" + std::string(kKey) + R"(","cmd":"x","args":"\ud800"})",
       kPage, "main", Kind::kReject, "invalid message: not well-formed JSON text"},
      {"another key", R"({"key":"ffff","cmd":"desktop_api_request"})", kPage, "main", Kind::kDrop,
       "invoke key mismatch: received ffff"},
      {"a key that is no string", R"({"key":5,"cmd":"desktop_api_request"})", kPage, "main", Kind::kDrop,
       "invoke key mismatch: received 5"},
      {"no key", R"({"cmd":"desktop_api_request"})", kPage, "main", Kind::kDrop, "invoke key mismatch: received none"},
      {"not JSON, without our key", "hello", kPage, "main", Kind::kDrop, "invoke key mismatch: received none"},
  };
  for (const Case& c : cases) {
    // The braces fill the input in this order: payload, expected key, page URL, the program's own
    // origin, window label.
    const auto route = quorvanta::bridge::route({c.payload, kKey, c.page, kOrigin, c.window}, grant);
    EXPECT_EQ(route.kind, c.kind) << c.name;
    EXPECT_EQ(route.text, c.text) << c.name;
    EXPECT_EQ(route.module, c.module) << c.name;
    EXPECT_EQ(route.name, c.command_name) << c.name;
  }
}

// A handler can rely on `args` being an object: an array, null, a string or a missing field all
// arrive as an empty one.
TEST(BridgeRoute, CarriesTheCommandAndItsObjectArguments) {
  auto route = quorvanta::bridge::route({message(R"("desktop_api_request")"), kKey, kPage, kOrigin, "main"}, grant);
  EXPECT_EQ(route.command, "desktop_api_request");
  EXPECT_EQ(route.args, Json({{"a", 1}}));
  // Arguments that are no object are none.
  for (const char* args : {"[1]", "null", "\"x\""}) {
    route = quorvanta::bridge::route({message(R"("plugin:app|version")", args), kKey, kPage, kOrigin, "main"}, grant);
    EXPECT_EQ(route.args, Json::object()) << args;
  }
  // Here the payload has no `args` field at all, which `message` cannot produce.
  route = quorvanta::bridge::route(
      {R"({"key":")" + std::string(kKey) + R"(","cmd":"x"})", kKey, kPage, kOrigin, "main"}, grant);
  EXPECT_EQ(route.args, Json::object());
  // Without a grant nothing built in is allowed.
  route = quorvanta::bridge::route({message(R"("plugin:app|version")"), kKey, kPage, kOrigin, "main"}, nullptr);
  EXPECT_EQ(route.kind, Kind::kReject);
}

}  // namespace
