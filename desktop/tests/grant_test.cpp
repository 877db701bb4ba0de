#include "lib/grant.h"

#include <gtest/gtest.h>

namespace {

using quorvanta::grant::allows;
using quorvanta::grant::granted_commands;

TEST(Grant, ResolvesTheBuiltInDefaultsAndTheUpdater) {
  EXPECT_EQ(granted_commands().size(), 96u);
  struct Case {
    const char* window;
    const char* command;
    bool allowed;
  };
  for (const Case& c : {
           Case{"main", "plugin:window|title", true},
           Case{"main", "plugin:app|version", true},
           Case{"main", "plugin:updater|check", true},
           Case{"main", "plugin:window|internal_toggle_maximize", true},
           Case{"main", "plugin:window|set_title", false},
           Case{"main", "plugin:window|close", false},
           Case{"main", "plugin:http|fetch", false},
           Case{"main", "plugin:log|log", false},
           Case{"main", "plugin:window|Title", false},
           Case{"other", "plugin:window|title", false},
       }) {
    EXPECT_EQ(allows(c.window, c.command), c.allowed) << c.window << " " << c.command;
  }
}

}  // namespace
