/*
 * Pins down which plugin commands the page in the window `main` may call. A table written out by
 * hand is turned into full names of the form `plugin:module|command` and compared with
 * `granted_commands()`, and then each name is asked of `allows` for the right window and for wrong
 * ones. A second test asks for commands that must stay refused. Adding or removing a grant
 * therefore means changing the table here too.
 */
#include "lib/grant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using quorvanta::grant::allows;
using quorvanta::grant::granted_commands;

// The defaults of the built-in modules and the updater's, each command by name: a command that
// comes into the grant or leaves it shows here.
const std::vector<std::pair<std::string, std::vector<std::string>>> kGranted = {
    {"app",
     {"bundle_type", "framework_version", "identifier", "name", "register_listener", "remove_listener",
      "supports_multiple_windows", "version"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu",
     {"append",
      "create_default",
      "get",
      "insert",
      "is_checked",
      "is_enabled",
      "items",
      "new",
      "popup",
      "prepend",
      "remove",
      "remove_at",
      "set_accelerator",
      "set_as_app_menu",
      "set_as_help_menu_for_nsapp",
      "set_as_window_menu",
      "set_as_windows_menu_for_nsapp",
      "set_checked",
      "set_enabled",
      "set_icon",
      "set_text",
      "text"}},
    {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"resources", {"close"}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template", "set_menu",
      "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"updater", {"check", "download", "download_and_install", "install"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window", {"activity_name",      "available_monitors", "current_monitor", "cursor_position",
                "get_all_windows",    "inner_position",     "inner_size",      "internal_toggle_maximize",
                "is_always_on_top",   "is_closable",        "is_decorated",    "is_enabled",
                "is_focused",         "is_fullscreen",      "is_maximizable",  "is_maximized",
                "is_minimizable",     "is_minimized",       "is_resizable",    "is_visible",
                "monitor_from_point", "outer_position",     "outer_size",      "primary_monitor",
                "scale_factor",       "scene_identifier",   "theme",           "title"}},
};

// The comparison works in both directions: a command missing from the grant fails it, and so does
// an extra or a repeated one.
TEST(Grant, TheWindowMainMayCallExactlyTheDefaultsAndTheUpdater) {
  std::vector<std::string> expected;
  for (const auto& [module, commands] : kGranted)
    for (const auto& command : commands) expected.push_back("plugin:" + module + "|" + command);
  // Sorting makes the order of the table irrelevant. The granted list is not sorted here, so
  // `granted_commands()` itself has to deliver its names in ascending byte order.
  std::sort(expected.begin(), expected.end());
  const std::vector<std::string> granted(granted_commands().begin(), granted_commands().end());
  EXPECT_EQ(granted, expected);
  for (const auto& command : expected) {
    EXPECT_TRUE(allows("main", command)) << command;
    EXPECT_FALSE(allows("other", command)) << command;  // the grant is of the window main only
    // Window names are compared with their case, so `Main` is another window.
    EXPECT_FALSE(allows("Main", command)) << command;
  }
}

// All are asked for `main`, the window that has the grant, so a refusal can only come from the
// command. The first ones are well-formed names outside the grant, from modules in the table
// (`window`, `webview`) and from modules it lacks (`http`, `fs`). The rest sit close to the
// granted `plugin:window|title`, each off by one trait: a capital, a trailing space, a missing
// part. The last has a granted module with a command that is not among its four.
TEST(Grant, RefusesWhatChangesTheWindowOrReachesOutAndNearMisses) {
  for (const char* command : {
           "plugin:window|set_title",
           "plugin:window|close",
           "plugin:window|set_size",
           "plugin:webview|print",
           "plugin:http|fetch",
           "plugin:log|log",
           "plugin:shell|open",
           "plugin:fs|read_file",
           "plugin:window|Title",   // names are exact
           "plugin:window|title ",  // nothing around them
           "plugin:window",         // a module is no command
           "window|title",
           "title",
           "",  // only full names
           "plugin:updater|check_for_updates",
       }) {
    EXPECT_FALSE(allows("main", command)) << command;
  }
}

}  // namespace
