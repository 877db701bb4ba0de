/*
 * Launches an external program on an address and returns at once, with one error check covering
 * both ways of starting it.
 */
#include "platform/browser.h"

#include <gtk/gtk.h>

#include <iostream>

namespace quorvanta::platform {

void open_in_browser(GtkWindow* parent, const std::string& uri, const std::string& test_launcher) {
  GError* error = nullptr;
  if (!test_launcher.empty()) {
    // Test builds record the address instead of starting a browser.
    std::string program = test_launcher;
    std::string arg = uri;
    // No shell parses the address. Without G_SPAWN_SEARCH_PATH the launcher must be a path, not a
    // bare name.
    char* argv[] = {program.data(), arg.data(), nullptr};
    g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
  } else {
    gtk_show_uri_on_window(parent, uri.c_str(), GDK_CURRENT_TIME, &error);
  }
  if (error) {
    std::cerr << "Failed to open an address in the browser: " << error->message << std::endl;
    g_error_free(error);
  }
}

}  // namespace quorvanta::platform
