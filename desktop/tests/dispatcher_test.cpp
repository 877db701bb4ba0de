#include "lib/dispatcher.h"

#include <gtest/gtest.h>

namespace {

using quorvanta::commands::DesktopApiRequest;
using quorvanta::dispatch::read_api_request;
using Json = nlohmann::json;

std::string error_of(const char* json) {
  DesktopApiRequest request;
  auto error = read_api_request(Json::parse(json), request);
  return error.value_or("");
}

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

  error = read_api_request(
      Json::parse(
          R"({"method":"PUT","url":"/x","headers":{},"body":"QUJD","body_encoding":"base64","response_encoding":"base64"})"),
      request);
  ASSERT_FALSE(error);
  EXPECT_EQ(request.body, "QUJD");
  EXPECT_EQ(request.body_encoding, "base64");
  EXPECT_EQ(request.response_encoding, "base64");
}

TEST(Dispatcher, KnowsExactlyTheFourNames) {
  for (const char* name :
       {"Desktop_api_request", "capture_window_screenshot ", "check_for_update", "", "plugin:app|version"}) {
    quorvanta::platform::Invocation invocation;
    invocation.command = name;
    EXPECT_FALSE(quorvanta::dispatch::invoke_handler(invocation)) << name;
  }
}

}  // namespace
