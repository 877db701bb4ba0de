#include "lib/commands/capture_command.h"

namespace quorvanta::commands {

Outcome capture_window_screenshot(platform::App&, platform::Window*) {
  return Outcome::failure("capture_window_screenshot is not available yet");
}

}  // namespace quorvanta::commands
