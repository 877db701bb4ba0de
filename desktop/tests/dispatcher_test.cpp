/*
 * Checks how the arguments of `desktop_api_request` are read and how a command name finds its
 * command. The argument tests feed JSON straight to `read_api_request` and compare the error text
 * or the filled request. The dispatcher tests go through `invoke_handler`, which returns false for
 * a name it does not know and otherwise answers through the responder, perhaps on another thread.
 * `invoke` turns that answer back into a plain return value. The last test uses a local update
 * server and a fake app, so the commands run without the real program.
 */
#include "lib/dispatcher.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "platform/updater/page_plugin.h"
#include "support/fake_app.h"
#include "text/base64.h"

namespace {

using quorvanta::commands::DesktopApiRequest;
using quorvanta::dispatch::read_api_request;
using Json = nlohmann::json;

// Gives the error text, or an empty string when the arguments were accepted, so a case that
// wrongly passes shows up as a text mismatch. The JSON must be well formed, because `Json::parse`
// throws otherwise.
std::string error_of(const char* json) {
  DesktopApiRequest request;
  auto error = read_api_request(Json::parse(json), request);
  return error.value_or("");
}

// The keys are checked in the order method, url, headers, and the first one that fails is the only
// one named. With `{"method":5,"url":7,"headers":"x"}` all three are of the wrong type, yet the
// text speaks of `method` alone. An absent key and a null one differ: no `headers` gives "missing
// required key", while null gives a type error. An array such as `[1,2]` has no keys, so it reads
// as a missing `method`.
TEST(ApiRequestArguments, TheFirstFailingKeyDecidesTheText) {
  const std::string prefix = "invalid args `";
  const std::pair<const char*, std::string> cases[] = {
      {R"({})",
       "invalid args `method` for command `desktop_api_request`: command desktop_api_request missing required key "
       "method"},
      {R"({"url":"/x","headers":{}})",
       "invalid args `method` for command `desktop_api_request`: command desktop_api_request missing required key "
       "method"},
      {R"({"method":"GET","headers":{}})",
       "invalid args `url` for command `desktop_api_request`: command desktop_api_request missing required key url"},
      {R"({"method":"GET","url":"/x"})",
       "invalid args `headers` for command `desktop_api_request`: command desktop_api_request missing required key "
       "headers"},
      {R"({"method":"GET","url":"/x","headers":null})",
       "invalid args `headers` for command `desktop_api_request`: type must be object, but is null"},
      {R"({"method":"GET","url":"/x","headers":"text"})",
       "invalid args `headers` for command `desktop_api_request`: type must be object, but is string"},
      {R"({"method":"GET","url":"/x","headers":{"a":1}})",
       "invalid args `headers` for command `desktop_api_request`: type must be string, but is number"},
      {R"({"method":5,"url":7,"headers":"x"})",
       "invalid args `method` for command `desktop_api_request`: type must be string, but is number"},
      {R"({"method":"GET","url":["/x"],"headers":{}})",
       "invalid args `url` for command `desktop_api_request`: type must be string, but is array"},
      {R"({"method":"GET","url":"/x","headers":{},"body":{}})",
       "invalid args `body` for command `desktop_api_request`: type must be string, but is object"},
      {R"({"method":"GET","url":"/x","headers":{},"body_encoding":1})",
       "invalid args `body_encoding` for command `desktop_api_request`: type must be string, but is number"},
      {R"([1,2])",
       "invalid args `method` for command `desktop_api_request`: command desktop_api_request missing required key "
       "method"},
  };
  for (const auto& [json, text] : cases) EXPECT_EQ(error_of(json), text) << json;
}

// Values are taken over as given: the method stays in lower case and the query stays in the URL.
// `X-A` and `x-a` count as two headers, so names are not merged by case. A null `body` reads the
// same as an absent one, unlike a null `headers`.
TEST(ApiRequestArguments, ReadsOptionalKeysAndIgnoresUnknownOnes) {
  DesktopApiRequest request;
  auto error = read_api_request(
      Json::parse(R"({"method":"post","url":"/api/v1/x?a=1","headers":{"X-A":"1","x-a":"2"},"body":null,"extra":[1]})"),
      request);
  ASSERT_FALSE(error) << *error;
  EXPECT_EQ(request.method, "post");
  EXPECT_EQ(request.url, "/api/v1/x?a=1");
  EXPECT_EQ(request.headers.size(), 2u);
  EXPECT_FALSE(request.body);
  EXPECT_FALSE(request.response_encoding);

  // The same request object is filled again, now with every optional key present. The body stays
  // `QUJD`, not the `ABC` it encodes: reading only records the encoding and leaves decoding to
  // later code.
  error = read_api_request(
      Json::parse(
          R"({"method":"PUT","url":"/x","headers":{},"body":"QUJD","body_encoding":"base64","response_encoding":"base64"})"),
      request);
  ASSERT_FALSE(error);
  EXPECT_EQ(request.body, "QUJD");
  EXPECT_EQ(request.body_encoding, "base64");
  EXPECT_EQ(request.response_encoding, "base64");
}

// Each name is close to a real one or of another kind: a capital letter, a trailing space, a
// missing final `s`, nothing at all, a plugin command. Matching is exact, without trimming or case
// folding.
TEST(Dispatcher, KnowsExactlyTheFourNames) {
  for (const char* name :
       {"Desktop_api_request", "capture_window_screenshot ", "check_for_update", "", "plugin:app|version"}) {
    // Only the command is filled in, so the refusal has to come from the name and not from the
    // arguments or the app.
    quorvanta::platform::Invocation invocation;
    invocation.command = name;
    EXPECT_FALSE(quorvanta::dispatch::invoke_handler(invocation)) << name;
  }
}

// Reads the key file whole and in binary, so its bytes reach the encoder unchanged. A file that
// cannot be opened gives an empty string here, not an error.
std::string test_public_key() {
  std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/update/test.pub", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One call through the handler; the answer comes on this thread or a worker's.
std::pair<bool, std::string> invoke(quorvanta::platform::App& app, const char* command) {
  // Shared with the callback, so the promise lives as long as the responder may still call it,
  // even when the answer comes late from a worker. It takes one value only: a second answer would
  // make `set_value` throw.
  auto answer = std::make_shared<std::promise<std::pair<bool, std::string>>>();
  quorvanta::platform::Invocation invocation;
  invocation.command = command;
  invocation.args = quorvanta::platform::Json::object();
  invocation.app = &app;
  invocation.responder = std::make_shared<quorvanta::platform::Responder>([answer](bool ok, std::string payload) {
    answer->set_value({ok, std::move(payload)});
  });
  invocation.page = std::make_shared<quorvanta::platform::http::Scope>();
  EXPECT_TRUE(quorvanta::dispatch::invoke_handler(invocation)) << command;
  // Taking the future after the call is fine even if the answer is already there, since the
  // promise keeps the value until it is fetched.
  auto future = answer->get_future();
  EXPECT_EQ(future.wait_for(std::chrono::seconds(60)), std::future_status::ready) << command;
  return future.get();
}

// Each of the four names reaches its own command: every answer below is one only that command gives.
TEST(Dispatcher, ReachesEachOfTheFourCommands) {
  // An update server with nothing newer: checking says so, installing answers null.
  httplib::Server server;
  server.Get("/latest.json", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  // Binding comes before the thread starts, so the port is known for the endpoint below and an
  // early connection waits in the queue.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  quorvanta::testing::FakeApp app;
  quorvanta::platform::updater::Settings settings;
  settings.endpoint = "http://127.0.0.1:" + std::to_string(port) + "/latest.json";
  settings.pubkey = quorvanta::text::base64_encode(test_public_key());
  // Needed because the endpoint is plain http on loopback.
  settings.insecure_transport = true;
  settings.current_version = "0.1.0";
  settings.product_name = "Quorvanta";
  auto service = quorvanta::platform::updater::Service::create(settings, {});
  ASSERT_TRUE(service) << service.error();
  app.register_plugin("updater", std::make_shared<quorvanta::platform::updater::PagePlugin>(*service));

  auto [checked, info] = invoke(app, "check_for_updates");
  EXPECT_TRUE(checked) << info;
  EXPECT_EQ(Json::parse(info)["available"], false) << info;
  EXPECT_EQ(invoke(app, "install_update_and_restart"), std::make_pair(true, std::string("null")));
  // `invoke` passes an empty object, so this command stops at its first missing key and no request
  // goes out. Comparing with `error_of("{}")` ties the answer to the argument reader.
  EXPECT_EQ(invoke(app, "desktop_api_request"), std::make_pair(false, error_of("{}")));
  // Without a display or a window of the program, capturing fails in its own words.
  auto [captured, why] = invoke(app, "capture_window_screenshot");
  EXPECT_FALSE(captured);
  EXPECT_TRUE(why == "Failed to list windows: no display is open" || why == "No capturable window found") << why;

  // The server must stop before the join, as the thread returns only once listening has ended.
  server.stop();
  serving.join();
}

}  // namespace
