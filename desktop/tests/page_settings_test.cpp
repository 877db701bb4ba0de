/*
 * Checks how build settings, given as lines of "name=value", end up in the page's HTML. Each test
 * passes such text through parse and the result through fill, which returns the page with its JSON
 * settings block filled in and, for configured tags, noscript fallbacks added before the root
 * element. The tests then read the block back as JSON or search the page text. Bad input must end
 * in std::invalid_argument.
 */
#include "page_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace {

using namespace quorvanta::page_settings;

// A cut-down page with what fill works on: the settings block, found by its id, and the root
// element. The second script and the markup around them are there to show that they come through
// unchanged.
const std::string kShell = R"(<!doctype html>
<html><head>
<script type="application/json" id="quorvanta-build-settings">
  { "analytics": { "id": "", "script": "" }, "tagManager": { "id": "", "script": "", "frame": "" },
    "pixel": { "id": "", "script": "", "image": "" } }
</script>
<script>/* loader */</script>
</head><body>
<app-root></app-root>
</body></html>)";

// What the build writes when no tag is configured.
const std::string kDefaults =
    "analytics.id=\nanalytics.script=\ntagManager.id=\ntagManager.script=\ntagManager.frame=\n"
    "pixel.id=\npixel.script=\npixel.image=\nflagImages=https://flags.example/{country}.svg\n";

// Starts after the ">" that closes the tag with the id and stops at the next "</script>", as a
// browser would. A value that held that text would cut the JSON short, and parse would throw.
nlohmann::json block_of(const std::string& html) {
  const std::size_t start = html.find('>', html.find("quorvanta-build-settings")) + 1;
  return nlohmann::json::parse(html.substr(start, html.find("</script>", start) - start));
}

TEST(PageSettings, TheDefaultBuildSetsNoTagAndAddsNoFallback) {
  const std::string page = fill(kShell, parse(kDefaults));
  const auto block = block_of(page);
  EXPECT_EQ(block["analytics"]["id"], "");
  EXPECT_EQ(block["pixel"]["script"], "");
  EXPECT_EQ(block["flagImages"], "https://flags.example/{country}.svg");
  EXPECT_EQ(page.find("<noscript>"), std::string::npos);
  // Everything outside the block stays as the web build wrote it.
  EXPECT_EQ(page.substr(page.find("</script>")), kShell.substr(kShell.find("</script>")));
}

TEST(PageSettings, ABuildWithTagsFillsTheBlockAndTheFallbacksBeforeTheRoot) {
  const std::string page = fill(kShell, parse("analytics.id=M-1\nanalytics.script=https://a.example/t.js\n"
                                              "tagManager.id=C-2\ntagManager.script=https://m.example/c.js\n"
                                              "tagManager.frame=https://m.example/frame.html\n"
                                              "pixel.id=42\npixel.script=https://p.example/p.js\n"
                                              "pixel.image=https://p.example/tr?v=2\n"));
  const auto block = block_of(page);
  // Compares the whole object, so an extra or missing key fails too.
  EXPECT_EQ(block["analytics"], (nlohmann::json{{"id", "M-1"}, {"script", "https://a.example/t.js"}}));
  EXPECT_EQ(block["tagManager"]["frame"], "https://m.example/frame.html");
  EXPECT_EQ(block["pixel"]["image"], "https://p.example/tr?v=2");

  // The identifier is added to the frame address as its query: "frame.html" and "C-2" give
  // "frame.html?id=C-2".
  const std::size_t frame = page.find(
      "<noscript><iframe src=\"https://m.example/frame.html?id=C-2\" height=\"0\" width=\"0\" "
      "style=\"display:none;visibility:hidden\"");
  // This address already has a query, so the further parameters follow "?v=2" with "&", written as
  // "&amp;" because they stand in an HTML attribute.
  const std::size_t image = page.find(
      "<noscript><img src=\"https://p.example/tr?v=2&amp;id=42&amp;ev=PageView&amp;noscript=1\" height=\"1\" "
      "width=\"1\" style=\"display:none\" alt=\"\"");
  const std::size_t root = page.find("<app-root>");
  // Both must be found before their order is compared: npos is the largest value, so a missing
  // frame would pass the check against the body tag.
  ASSERT_NE(frame, std::string::npos);
  ASSERT_NE(image, std::string::npos);
  EXPECT_LT(page.find("<body>"), frame);
  EXPECT_LT(frame, image);
  EXPECT_LT(image, root);
}

// The two tags fall short in different ways: the tag manager has a frame but no script, the pixel
// has a script but no image.
TEST(PageSettings, AFallbackNeedsItsTagSet) {
  // An identifier without its script loads no tag, so its fallback stays out too.
  const std::string page = fill(kShell, parse("tagManager.id=C-2\ntagManager.frame=https://m.example/f\npixel.id=42\n"
                                              "pixel.script=https://p.example/p.js\n"));
  EXPECT_EQ(page.find("<noscript>"), std::string::npos);
}

TEST(PageSettings, TheBlockStaysInsideItsScriptElement) {
  // Addresses cannot carry "<", but "&" and friends are escaped too, so no value reads as markup.
  const std::string page = fill(kShell, parse("flagImages=https://f.example/{country}.svg?a=1&b=2\n"));
  EXPECT_NE(page.find(R"("flagImages":"https://f.example/{country}.svg?a=1\u0026b=2")"), std::string::npos);
  EXPECT_EQ(block_of(page)["flagImages"], "https://f.example/{country}.svg?a=1&b=2");
}

TEST(PageSettings, RefusesWhatCouldChangeThePageOrLoadUnchecked) {
  for (const std::string settings : {
           "analytics.id=M 1\n",                                  // not a plain identifier
           "pixel.id=4\"2\n",                                     //
           "analytics.script=http://a.example/t.js\n",            // not https
           "pixel.image=javascript:alert(1)\n",                   //
           "tagManager.script=https://m.example/</script><b>\n",  // would leave the element
           "flagImages=https://f.example/a b.svg\n",              // whitespace
           "analytics.id=M-1\nanalytics.id=M-2\n",                // given twice
           "analytics.id\n",                                      // no value
           "analytics.id.deeper=https://x.example/\n",            // does not fit the block
       }) {
    // Both calls stand inside the check, so a setting may be refused while it is parsed or while
    // the page is filled.
    EXPECT_THROW(fill(kShell, parse(settings)), std::invalid_argument) << settings;
  }
  // These settings are valid and the root element is present, so the refusal comes from the
  // missing block.
  EXPECT_THROW(fill("<html><body><app-root></app-root></body></html>", parse(kDefaults)), std::invalid_argument);
}

}  // namespace
