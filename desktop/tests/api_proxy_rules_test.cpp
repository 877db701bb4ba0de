/*
 * Pins down the rules by which API requests are proxied: which URLs are tried, which method is
 * sent, which headers pass in each direction and when an answer counts as HTML. The tests are
 * mostly tables of inputs and expected results, call the rule functions directly and need no
 * network.
 */
#include "lib/commands/api_proxy_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace quorvanta::commands::proxy {
namespace {

using platform::http::Header;

TEST(ApiProxyRules, BuildsTheCandidateList) {
  const std::vector<std::string> servers = {"https://beta.test", "https://prod.test", "http://localhost:3005"};
  // Joins without adding a slash, so the expected paths below have to spell it out.
  auto all = [&](const std::string& path) {
    return std::vector<std::string>{servers[0] + path, servers[1] + path, servers[2] + path};
  };
  struct Case {
    std::string url;
    std::vector<std::string> candidates;
  } cases[] = {
      {"/api/v1/customers?page=2&search=ana", all("/api/v1/customers?page=2&search=ana")},
      {"api/v1/auth/me", all("/api/v1/auth/me")},
      {"", all("/")},
      {"https://files.example.com/a?b=c", {"https://files.example.com/a?b=c"}},
      {"http://127.0.0.1:9/x", {"http://127.0.0.1:9/x"}},
      {"HTTPS://files.example.com/a", all("/HTTPS://files.example.com/a")},
      {"ftp://files.example.com/a", all("/ftp://files.example.com/a")},
      {"https:/one-slash", all("/https:/one-slash")},
  };
  for (const auto& c : cases) EXPECT_EQ(candidate_urls(c.url, servers), c.candidates) << c.url;
}

// Upper-casing comes before the comparison and may change the length: the one-character ligature
// U+FB06 becomes "ST". Nothing is trimmed and the whole word must match, so " post" and "POSTS"
// fall back to GET, as do TRACE, CONNECT and bytes that are not UTF-8.
TEST(ApiProxyRules, MapsMethodsAfterFullUnicodeUpperCasing) {
  struct Case {
    const char* given;
    const char* sent;
  } cases[] = {
      {"patch", "PATCH"},
      {"Post", "POST"},
      {"PUT", "PUT"},
      {"delete", "DELETE"},
      {"head", "HEAD"},
      {"options", "OPTIONS"},
      {"get", "GET"},
      {"TRACE", "GET"},
      {"CONNECT", "GET"},
      {"", "GET"},
      {"fetch", "GET"},
      {" post", "GET"},
      {"POSTS", "GET"},
      {"OPTIONSX", "GET"},
      {"po\u017Ft", "POST"},        // long s
      {"opt\u0131ons", "OPTIONS"},  // dotless i
      {"po\uFB06", "POST"},         // "st" ligature
      {"p\u00F6st", "GET"},
      {"\xFF\xFE", "GET"},
  };
  for (const auto& c : cases) EXPECT_EQ(method_for(c.given), c.sent) << c.given;
}

// Names come out in lower case and are matched whole, so X-Content-Length passes although
// Content-Length is dropped. Line breaks and DEL in a value drop the header, while tabs, non-ASCII
// text and empty values pass.
TEST(ApiProxyRules, FiltersThePagesHeaders) {
  const std::map<std::string, std::string> given = {
      {"Host", "evil.test"},
      {"hOsT", "evil.test"},
      {"ORIGIN", "quorvanta://quorvanta.localhost"},
      {"Authorization", "Bearer abc"},
      {"X-Line", "a\nb"},
      {"X-Cr", "a\rb"},
      {"X-Del", "a\x7F"},
      {"X-Tab", "a\tb"},
      {"X-Accent", "S\xC3\xA3o Paulo"},
      {"X-Empty", ""},
      {"Bad Name", "v"},
      {"Bad:Name", "v"},
      {"", "v"},
      {"x-dup", "lower"},
      {"X-Dup", "upper"},
      // Framing, hop-by-hop and cookies are the client's own.
      {"Content-Length", "3"},
      {"Transfer-Encoding", "chunked"},
      {"Connection", "close"},
      {"Keep-Alive", "timeout=5"},
      {"TE", "trailers"},
      {"Trailer", "X-Sum"},
      {"Upgrade", "websocket"},
      {"Expect", "100-continue"},
      {"Proxy-Authorization", "Basic eA=="},
      {"proxy-connection", "keep-alive"},
      {"Cookie", "qv_session=stolen"},
      {"X-Content-Length", "kept"},
  };
  std::vector<Header> sent = outgoing_headers(given);
  std::vector<std::pair<std::string, std::string>> got;
  for (auto& h : sent) got.emplace_back(h.name, h.value);
  // Sorting makes the comparison independent of the order in which headers are returned. The two
  // x-dup entries, distinct keys in the case-sensitive input map, then order by value.
  std::sort(got.begin(), got.end());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"authorization", "Bearer abc"},
      {"x-accent", "S\xC3\xA3o Paulo"},
      {"x-content-length", "kept"},
      {"x-dup", "lower"},
      {"x-dup", "upper"},
      {"x-empty", ""},
      {"x-tab", "a\tb"},
  };
  EXPECT_EQ(got, expected);
}

// Names are merged without regard to case and the last usable value wins. The second X-Keep has
// non-ASCII bytes and is skipped, so "first" remains. This is stricter than for outgoing headers,
// where such a value passes.
TEST(ApiProxyRules, MapsResponseHeadersToTheLastVisibleValue) {
  const std::vector<Header> received = {
      {"Set-Cookie", "a=1"}, {"set-cookie", "b=2"},     {"X-Latin", "S\xC3\xA3o"},
      {"X-Keep", "first"},   {"X-Keep", "bad\xC3\xA3"}, {"Content-Type", "application/json"},
      {"X-Tab", "a\tb"},     {"X-Ctl", "a\x01"},        {"X-\xC3\xA3", "name is no token"},
      {"X-Empty", ""},
  };
  const std::map<std::string, std::string> expected = {
      {"set-cookie", "b=2"}, {"x-keep", "first"}, {"content-type", "application/json"},
      {"x-tab", "a\tb"},     {"x-empty", ""},
  };
  EXPECT_EQ(response_headers(received), expected);
}

// Either the content type or the start of the body is enough. The body test skips leading white
// space, Unicode spaces included, and ignores case. It looks only at a prefix, so "<htmlx" counts,
// but two spaces after "<!doctype" do not match.
TEST(ApiProxyRules, TellsHtmlAnswers) {
  struct Case {
    const char* content_type;
    const char* body;
    bool html;
  } cases[] = {
      {"text/html; charset=utf-8", "{}", true},
      {"application/json", "  \r\n<!DOCTYPE HTML><html></html>", true},
      {"application/json", "<HTML lang=pt>", true},
      {"application/json", "<htmlx", true},
      {"application/json", "\u00A0\u3000<!doctype html>", true},
      {"application/json", "<!doctype  html>", false},
      {"application/json", "<htm>", false},
      {"application/json", "\uFEFF<html>", false},  // a BOM is no white space
      {"application/json", "{\"html\":\"<html>\"}", false},
      {"Text/HTML", "{}", false},  // the content type test is case-sensitive
      {"application/xhtml+xml", "<?xml?>", false},
      {"", "", false},
      {"", "   ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(looks_like_html(c.content_type, c.body), c.html) << c.body;
}

}  // namespace
}  // namespace quorvanta::commands::proxy
