// The web view's profile: data and cache folders private to the user, the page origin's scheme,
// page downloads and, in test builds, WebDriver automation.
#pragma once

#include <functional>

#include "platform/app.h"

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace quorvanta::platform {

// Settings of the page's engine that its web process reads when it starts: called before any other
// thread runs, as the environment is not safe to change once they do.
void prepare_web_engine();

// `automation_view` names the view an automation session drives.
WebKitWebContext* open_web_profile(const Context& context, std::function<WebKitWebView*()> automation_view);

}  // namespace quorvanta::platform
