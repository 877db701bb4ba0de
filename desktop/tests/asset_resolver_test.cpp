/*
 * Runs `serve`, `requested_name` and `content_type` against an in-memory table that `make_table`
 * fills afresh for each test that needs content. A URL is first reduced to a name, the name is
 * then looked up under a few candidate keys, and the body found gets its type from its bytes or
 * its extension. When no candidate yields a usable record, the page shell answers, so most
 * expectations come down to which candidate wins. The last two tests check the name and type steps
 * alone, without a table.
 */
#include "lib/assets/asset_resolver.h"

#include <gtest/gtest.h>

#include <string>

#include "support/brotli_fixture.h"

namespace {

using namespace quorvanta::assets;
using quorvanta::testing::FixtureTable;

// Begins with a doctype so that type sniffing reports HTML even when the shell answers a request
// for a `.js` name.
const std::string kShell = "<!doctype html>\n<html><body>shell</body></html>";
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "rest-of-png";
const std::string kOrigin = "quorvanta://quorvanta.localhost";
// The length is explicit because the four bytes begin with a zero; as a plain literal they would
// end there and add nothing.
const std::string kWoff2 = "wOF2" + std::string("\x00\x01\x00\x00", 4) + "glyphs";

// Two records are unusable on purpose: `/broken.js` holds only the first 3 bytes of its compressed
// stream, and `/short.js` declares 3 bytes while its stream unpacks to the 5 of `x = 1`. Each has
// a `.js.html` sibling with its own text, so a test can tell falling through to the next candidate
// from falling all the way to the shell.
FixtureTable make_table() {
  FixtureTable t;
  t.add("/index.html", kShell)
      .add("/main-ABC.js", "console.log('main')")
      .add("/styles-X.css", "body{}")
      .add("/image 1.png", kPng)
      .add("/assets/images/quorvanta-logo.png", kPng)
      .add("/about.html", "<!DOCTYPE html><p>about</p>")
      .add("/docs/index.html", "<html><p>docs</p></html>")
      .add("/café.js", "1")
      .add_stored("/broken.js", quorvanta::testing::brotli("x = 1").substr(0, 3), 5)
      .add_stored("/short.js", quorvanta::testing::brotli("x = 1"), 3)  // stored size disagrees
      .add("/short.js.html", "<html>short</html>")
      .add("/broken.js.html", "<html>fallback</html>")
      .add_stored("/fonts/sans-latin-400.woff2", kWoff2, kWoff2.size());  // stored as is
  return t;
}

// The candidates show in the rows: the name itself, the name plus `.html` (`/about`), the name
// plus `/index.html` (`/docs/`), and last the shell. Backslashes and doubled slashes find the same
// key as single slashes. The host is not compared, and a bare path works as well as a full URL.
TEST(AssetServe, ResolvesEveryRequestToAFileOrThePageShell) {
  FixtureTable fixture = make_table();
  const Table& table = fixture.table();
  struct Case {
    std::string url;
    std::string body;
    std::string type;
  };
  const Case cases[] = {
      {kOrigin, kShell, "text/html"},
      {kOrigin + "/", kShell, "text/html"},
      {kOrigin + "/index.html?lang=pt#top", kShell, "text/html"},
      {kOrigin + "/u/0/org/0/dashboard", kShell, "text/html"},
      {kOrigin + "/chunk-MISSING.js", kShell, "text/html"},  // sniffed from the shell
      {kOrigin + "/Index.html", kShell, "text/html"},        // keys are case-sensitive
      {kOrigin + "/main-ABC.js", "console.log('main')", "text/javascript"},
      {kOrigin + "/styles-X.css?v=2", "body{}", "text/css"},
      {kOrigin + "/image%201.png", kPng, "image/png"},
      {kOrigin + "/assets/images/quorvanta-logo.png", kPng, "image/png"},
      {kOrigin + "/assets\\images\\\\quorvanta-logo.png", kPng, "image/png"},
      {kOrigin + "//assets//images/quorvanta-logo.png", kPng, "image/png"},
      {kOrigin + "/about", "<!DOCTYPE html><p>about</p>", "text/html"},
      {kOrigin + "/docs/", "<html><p>docs</p></html>", "text/html"},
      {kOrigin + "/caf%C3%A9.js", "1", "text/javascript"},
      {kOrigin + "/broken.js", "<html>fallback</html>", "text/html"},  // corrupt record: next candidate
      {kOrigin + "/short.js", "<html>short</html>", "text/html"},
      {kOrigin + "/fonts/sans-latin-400.woff2", kWoff2, "font/woff2"},
      {"quorvanta://other.host/main-ABC.js", "console.log('main')", "text/javascript"},
      {"/main-ABC.js", "console.log('main')", "text/javascript"},
  };
  for (const Case& c : cases) {
    // A miss is still 200, because paths such as `/u/0/org/0/dashboard` exist only as routes
    // inside the page and need the shell to load.
    Served served = serve(table, c.url);
    EXPECT_EQ(served.status, 200u) << c.url;
    EXPECT_EQ(served.body, c.body) << c.url;
    EXPECT_EQ(served.content_type, c.type) << c.url;
  }
}

// Climbing paths, NUL bytes, invalid UTF-8, unfinished escapes and a 100000-character name match
// no key, so each gets the shell with 200 rather than an error or a file from disk.
TEST(AssetServe, HostilePathsStayInsideTheTable) {
  FixtureTable fixture = make_table();
  const Table& table = fixture.table();
  // The list type is spelled out because the entries mix literals and strings. `/a\0b` is given a
  // length of 4 so that its NUL survives.
  for (const std::string& path :
       std::initializer_list<std::string>{"/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/..\\..\\windows\\win.ini",
                                          "/a%00b", std::string("/a\0b", 4), "/%FF%FE", "/\xC3", "/%", "/%4", "/%zz",
                                          "/" + std::string(100000, 'a'), "/....//....//"}) {
    Served served = serve(table, kOrigin + path);
    EXPECT_EQ(served.status, 200u) << path;
    EXPECT_EQ(served.body, kShell) << path;
  }
}

// The shell is the last candidate, so an empty table leaves nothing to serve. The message carries
// the reduced name, `u/0`, without its leading slash.
TEST(AssetServe, WithoutAPageShellAnswers500) {
  FixtureTable empty;
  Served served = serve(empty.table(), kOrigin + "/u/0");
  EXPECT_EQ(served.status, 500u);
  EXPECT_EQ(served.body, "asset not found: u/0");
}

TEST(RequestedName, CutsDecodesAndNormalises) {
  // Query and fragment are cut before anything else matters, so the slash in `?y=/z` plays no
  // part. One leading and one trailing slash are removed, which is why `/a/b//` keeps a slash.
  // Escapes decode to bytes, an invalid byte such as `%FF` becomes U+FFFD, and malformed escapes
  // like `%zz` stay as written.
  const std::pair<std::string, std::string> cases[] = {
      {kOrigin, "index.html"},
      {kOrigin + "/", "index.html"},
      {kOrigin + "/a/b/", "a/b"},
      {kOrigin + "/a/b//", "a/b/"},
      {kOrigin + "/x?y=/z#w", "x"},
      {kOrigin + "/%C3%A9", "\xC3\xA9"},
      {kOrigin + "/%FF", "\xEF\xBF\xBD"},
      {kOrigin + "/%zz%4", "%zz%4"},
      {kOrigin + "/image%201.png", "image 1.png"},
  };
  for (const auto& [url, name] : cases) EXPECT_EQ(requested_name(url), name) << url;
}

// A known signature beats the extension, so `chunk.js` holding `<HTML>` is HTML, with leading
// blanks and letter case ignored. The tag name must end there: `<htmlish>` falls back to the
// extension. `.svg` is the exception and keeps its type even over HTML text. A name without a dot
// is itself tried as an extension (`css`), and an unknown one gives `text/html`.
TEST(ContentType, SignatureFirstThenExtension) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* type;
  };
  const Case cases[] = {
      {"main.js", "console.log(1)", "text/javascript"},
      {"mod.mjs", "export {}", "text/javascript"},
      {"styles.css", "body{}", "text/css"},
      {"theme.less", "a{}", "text/css"},
      {"data.json", "{}", "application/json"},
      {"data.jsonld", "{}", "application/ld+json"},
      {"rows.csv", "a,b", "text/csv"},
      {"notes.txt", "hello", "text/plain"},
      {"file.bin", "\x01\x02", "application/octet-stream"},
      {"doc.rtf", "plain", "application/rtf"},
      {"clip.mp4", "xx", "video/mp4"},
      {"favicon.ico", std::string("\x00\x00\x01\x00\x06\x00", 6), "image/vnd.microsoft.icon"},
      {"icon.png", kPng, "image/png"},
      {"photo.dat", "\xFF\xD8\xFF\xE0", "image/jpeg"},
      {"logo.svg", "<?xml version=\"1.0\"?><svg/>", "image/svg+xml"},
      {"logo.svg", "<html>not really</html>", "image/svg+xml"},
      {"chunk.js", "  <!DOCTYPE html><html></html>", "text/html"},
      {"chunk.js", "<HTML>", "text/html"},
      {"setup.exe", "MZ\x90\x00", "application/vnd.microsoft.portable-executable"},
      {"archive.any", "PK\x03\x04rest", "application/zip"},
      {"report.any", "%PDF-1.7", "application/pdf"},
      {"noextension", "abc", "text/html"},
      {"css", "abc", "text/css"},
      {"file.weird", "abc", "text/html"},
      {"chunk.js", "<htmlish>", "text/javascript"},
  };
  for (const Case& c : cases) EXPECT_EQ(content_type(c.name, c.bytes), c.type) << c.name << " " << c.bytes;
}

}  // namespace
