// What the window does with an address the page navigates to: the window only ever shows the
// page origin; other addresses go to the user's browser or nowhere.
#pragma once

#include <string_view>

namespace quorvanta::platform::navigation {

// Whether `uri` is a document of `origin` ("<scheme>://<host>", no port): same scheme and host,
// letter case aside, and neither a port nor user information. A blob: address has the origin of
// the document that made it. Anything that does not parse is another origin.
bool same_origin(std::string_view uri, std::string_view origin);

// Whether the user's browser may be handed `uri`: http, https and mailto only.
bool launchable(std::string_view uri);

enum class Action {
  kLoad,    // load it where it was asked for
  kLaunch,  // hand it to the user's browser and load nothing
  kRefuse,  // load nothing, open nothing
};

// A navigation inside the window, of the top page or of a frame (the web view does not say
// which). Another origin after a user's action goes to the browser; without one it may only load
// in a frame: the top page's own response is refused by `for_top_response`. data: loads (frames,
// downloads) and is refused for the top page the same way.
Action for_navigation(std::string_view uri, std::string_view origin, bool user_gesture);

// A new window (a link with a target, window.open): never made. Another origin goes to the
// browser when it may; the page origin itself loads nothing.
Action for_new_window(std::string_view uri, std::string_view origin);

// The response about to become the window's top document: only a document of the page's own
// scheme and origin may; a blob: or data: address never does.
Action for_top_response(std::string_view uri, std::string_view origin);

}  // namespace quorvanta::platform::navigation
