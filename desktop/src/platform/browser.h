// Hands an address to the user's default browser (or mail program), out of the window.
#pragma once

#include <string>

typedef struct _GtkWindow GtkWindow;

namespace quorvanta::platform {

// Failures are reported on standard error; nothing waits for the browser. A test build's
// `test_launcher`, when set, is given the address instead.
void open_in_browser(GtkWindow* parent, const std::string& uri, const std::string& test_launcher = {});

}  // namespace quorvanta::platform
