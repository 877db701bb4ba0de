// `capture_window_screenshot`: a PNG of the program's own window as a data URL.
#pragma once

#include "lib/commands/outcome.h"
#include "platform/app.h"

namespace quorvanta::commands {

// Runs on the main thread, synchronously. Success value: "data:image/png;base64,...".
Outcome capture_window_screenshot(platform::App& app, platform::Window* calling_window);

}  // namespace quorvanta::commands
