/*
 * Checks the rules that decide where an address may open: in the page's window, in the user's
 * browser or nowhere. The first two tests cover the building blocks, same_origin and launchable,
 * with tables of addresses and expected answers. The last one covers the three decisions for a
 * navigation, a new window and a top-level response, running each address through all of them so
 * that their answers can be compared side by side.
 */
#include "platform/navigation_policy.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvanta::platform::navigation;

namespace {

// Scheme and host with no port and no closing slash, the form in which the origin is passed to
// each function that needs it.
constexpr std::string_view kOrigin = "quorvanta://quorvanta.localhost";

}  // namespace

TEST(NavigationOrigin, OnlyTheBarePageHostIsThePageOrigin) {
  const std::pair<std::string, bool> cases[] = {
      {"quorvanta://quorvanta.localhost/index.html", true},
      {"quorvanta://quorvanta.localhost", true},
      {"quorvanta://quorvanta.localhost?x=1", true},
      {"quorvanta://quorvanta.localhost#/u/0", true},
      {"QUORVANTA://Quorvanta.LocalHost/u/0/org/1", true},
      {"blob:quorvanta://quorvanta.localhost/8d1e-44", true},
      {"quorvanta://quorvanta.localhost.evil/", false},
      {"quorvanta://quorvanta.localhost.", false},
      {"quorvanta://evil.quorvanta.localhost/", false},
      {"quorvanta://quorvanta.localhost:80/", false},
      {"quorvanta://quorvanta.localhost:/", false},
      {"quorvanta://user@quorvanta.localhost/", false},
      {"quorvanta://quorvanta.localhost@evil.example/", false},
      {"quorvanta://quorvanta.localhost\\@evil.example/", false},
      {"quorvanta://quorvanta.localhost\\index.html", false},
      {"quorvanta://quorvanta%2elocalhost/", false},
      {"quorvanta:///index.html", false},
      {"quorvanta:quorvanta.localhost/index.html", false},
      {" quorvanta://quorvanta.localhost/", false},
      {"http://quorvanta.localhost/", false},
      {"https://quorvanta.localhost/", false},
      {"http://127.0.0.1:3005/", false},
      {"blob:http://127.0.0.1:3005/8d1e-44", false},
      {"blob:blob:quorvanta://quorvanta.localhost/8d1e-44", false},
      {"javascript:alert(1)//quorvanta://quorvanta.localhost/", false},
      {"file:///etc/passwd", false},
      {"data:text/html,<p>quorvanta://quorvanta.localhost/</p>", false},
      {"about:blank", false},
      {"", false},
  };
  for (const auto& [uri, expected] : cases) EXPECT_EQ(same_origin(uri, kOrigin), expected) << uri;
}

TEST(NavigationLaunch, OnlyWebAndMailAddressesGoToTheBrowser) {
  const std::pair<std::string, bool> cases[] = {
      {"https://fornecedor.example.com.br/catalogo", true},
      {"http://127.0.0.1:8080/ajuda?x=1#topo", true},
      {"HTTPS://Example.com/", true},
      {"mailto:compras@fornecedor.example", true},
      {"https:///no-host", false},
      {"https:example.com", false},
      {"https://exa mple.com/", false},
      {"https://example.com/\n", false},
      {"ftp://files.example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,x", false},
      {"about:blank", false},
      {"tel:+5511999999999", false},
      {"quorvanta://quorvanta.localhost/", false},
      {"", false},
  };
  for (const auto& [uri, expected] : cases) EXPECT_EQ(launchable(uri), expected) << uri;
}

TEST(NavigationPolicy, TheWindowKeepsThePageOrigin) {
  struct Case {
    std::string uri;
    // Whether the user acted. Only for_navigation takes it; the other two decisions depend on the
    // address and the origin alone.
    bool gesture;
    Action navigation, new_window, top_response;
  };
  const Case cases[] = {
      // The page itself loads; a second window of it is never made. Its blobs load as frames and
      // downloads, never as the top document: their script would run with the page's storage.
      {"quorvanta://quorvanta.localhost/index.html", false, Action::kLoad, Action::kRefuse, Action::kLoad},
      {"blob:quorvanta://quorvanta.localhost/8d1e", true, Action::kLoad, Action::kRefuse, Action::kRefuse},
      {"BLOB:quorvanta://quorvanta.localhost/8d1e", false, Action::kLoad, Action::kRefuse, Action::kRefuse},
      // A clicked link goes to the browser; without a user's action only a frame may load it.
      {"https://fornecedor.example/", true, Action::kLaunch, Action::kLaunch, Action::kRefuse},
      {"http://127.0.0.1:3005/", false, Action::kLoad, Action::kLaunch, Action::kRefuse},
      {"mailto:a@b.example", true, Action::kLaunch, Action::kLaunch, Action::kRefuse},
      {"mailto:a@b.example", false, Action::kRefuse, Action::kLaunch, Action::kRefuse},
      // A frame or a download of data; never the top page.
      {"data:text/html,<p>x</p>", true, Action::kLoad, Action::kRefuse, Action::kRefuse},
      // Everything else opens nowhere.
      {"about:blank", true, Action::kRefuse, Action::kRefuse, Action::kRefuse},
      {"ftp://files.example/", true, Action::kRefuse, Action::kRefuse, Action::kRefuse},
      {"file:///etc/passwd", true, Action::kRefuse, Action::kRefuse, Action::kRefuse},
      {"javascript:alert(1)", true, Action::kRefuse, Action::kRefuse, Action::kRefuse},
      {"quorvanta://quorvanta.localhost.evil/", true, Action::kRefuse, Action::kRefuse, Action::kRefuse},
      {"blob:http://127.0.0.1:3005/8d1e", true, Action::kRefuse, Action::kRefuse, Action::kRefuse},
  };
  for (const auto& c : cases) {
    // The gesture is printed as well, because the mailto address is listed twice and differs only
    // in that.
    EXPECT_EQ(for_navigation(c.uri, kOrigin, c.gesture), c.navigation) << c.uri << " gesture " << c.gesture;
    EXPECT_EQ(for_new_window(c.uri, kOrigin), c.new_window) << c.uri;
    EXPECT_EQ(for_top_response(c.uri, kOrigin), c.top_response) << c.uri;
  }
}
