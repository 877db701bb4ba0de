/*
 * Takes a screenshot in one pass: it lists the windows, chooses one, copies its pixels, converts
 * them in place, encodes a PNG and wraps it as a data URL. Each step needs the result of the one
 * before, and a failing step ends the command with its own error text.
 */
#include "lib/commands/capture_command.h"

#include <string>

#include "build_config.h"
#include "lib/commands/capture_data_url.h"
#include "lib/commands/capture_png.h"
#include "lib/commands/capture_target.h"
#include "platform/capture.h"

namespace quorvanta::commands {

Outcome capture_window_screenshot(platform::App&, platform::Window* calling_window) {
  // Without a calling window, the main window's label guides the choice.
  const std::string_view label = calling_window ? std::string_view(calling_window->label()) : config::kMainWindowLabel;
  std::string error;

  platform::ToplevelList windows;
  if (!platform::list_toplevels(windows, error)) return Outcome::failure("Failed to list windows: " + error);
  // The target is an index into this list, so the capture below has to use the same list.
  const auto target = choose_capture_target(windows.entries(), config::kProductName, label);
  if (!target) return Outcome::failure("No capturable window found");

  std::string png;
  {
    platform::WindowPixels pixels;  // released before the Base64 copy is made
    if (!platform::capture_toplevel(windows, *target, pixels, error)) {
      return Outcome::failure("Failed to capture window: " + error);
    }
    // Has to run exactly once, before encoding: encode_png expects straight RGBA bytes, and a
    // second pass would misread the converted ones.
    premultiplied_argb_to_rgba(pixels.data(), pixels.width(), pixels.height(), pixels.stride());
    if (!encode_png({pixels.data(), pixels.width(), pixels.height(), pixels.stride()}, png, error)) {
      return Outcome::failure("Failed to encode PNG: " + error);
    }
  }
  return Outcome::success(png_data_url(png));
}

}  // namespace quorvanta::commands
