/*
 * Tests the choice of window for a screenshot on plain `ToplevelInfo` records, so no display is
 * needed. `is_capturable` filters single records, and `choose_capture_target` returns the index of
 * the first capturable match, else of the first capturable window, else nothing. `shown` supplies
 * a record that passes the filter, and each case spoils one property of it.
 */
#include "lib/commands/capture_target.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using quorvanta::commands::choose_capture_target;
using quorvanta::commands::is_capturable;
using quorvanta::platform::ToplevelInfo;

ToplevelInfo shown(std::string title, std::string label = "") {
  ToplevelInfo w;
  w.title = std::move(title);
  w.label = std::move(label);
  w.type_name = "GtkWindow";
  w.visible = true;
  w.width = 1280;
  w.height = 850;
  return w;
}

TEST(CaptureTarget, KeepsOnlyWindowsThatCanBeCaptured) {
  struct Case {
    const char* name;
    ToplevelInfo window;
    bool capturable;
  };
  // Applies one change to a fresh copy of the valid window, so a failing row points at that single
  // property.
  auto with = [](auto change) {
    ToplevelInfo w = shown("");
    change(w);
    return w;
  };
  for (const Case& c : {
           Case{"plain window", shown(""), true},
           Case{"hidden", with([](ToplevelInfo& w) { w.visible = false; }), false},
           Case{"no type", with([](ToplevelInfo& w) { w.type_name.clear(); }), false},
           Case{"untitled popup", with([](ToplevelInfo& w) { w.auxiliary = true; }), false},
           Case{"titled tool window", with([](ToplevelInfo& w) {
                  w.auxiliary = true;
                  w.title = "Palette";
                }),
                true},
           Case{"zero width", with([](ToplevelInfo& w) { w.width = 0; }), false},
           Case{"zero height", with([](ToplevelInfo& w) { w.height = 0; }), false},
       }) {
    EXPECT_EQ(is_capturable(c.window), c.capturable) << c.name;
  }
}

TEST(CaptureTarget, PrefersTheProductNameThenTheLabelThenTheFirstWindow) {
  ToplevelInfo hidden_main = shown("Quorvanta", "main");
  hidden_main.visible = false;
  ToplevelInfo tooltip = shown("");
  tooltip.auxiliary = true;
  ToplevelInfo empty_main = shown("Quorvanta", "main");
  empty_main.width = 0;

  struct Case {
    const char* name;
    std::vector<ToplevelInfo> windows;
    // An index into the full list, with skipped windows counted: a tooltip followed by `Sobre`
    // gives 1, not 0.
    std::optional<std::size_t> target;
  };
  // A window matches if its title contains the product name or the label, or if its own label
  // equals the label. The product name has no priority over the label: `main` ahead of `Quorvanta`
  // gives 0, as list order decides between matches. All comparisons respect case.
  for (const Case& c : {
           Case{"product name wins though it comes later", {shown("Ajuda"), shown("Quorvanta")}, 1},
           Case{"product name inside a longer title", {shown("Ajuda"), shown("Quorvanta - Clientes")}, 1},
           Case{"label in the title", {shown("Ajuda"), shown("main view")}, 1},
           Case{"label as the window's own label", {shown("Ajuda"), shown("", "main")}, 1},
           Case{"first match in order", {shown("main"), shown("Quorvanta")}, 0},
           Case{"case-sensitive", {shown("Ajuda"), shown("quorvanta"), shown("MAIN", "Main")}, 0},
           Case{"no match: the first window", {shown("Ajuda"), shown("Sobre")}, 0},
           Case{"no match: the first capturable window", {tooltip, shown("Sobre")}, 1},
           Case{"a hidden match is skipped", {hidden_main, shown("Sobre")}, 1},
           Case{"an empty match is skipped", {empty_main, shown("Sobre")}, 1},
           Case{"only an untitled popup", {tooltip}, std::nullopt},
           Case{"only an empty window", {empty_main}, std::nullopt},
           Case{"no windows", {}, std::nullopt},
       }) {
    EXPECT_EQ(choose_capture_target(c.windows, "Quorvanta", "main"), c.target) << c.name;
  }
}

// An empty string is contained in every title and equals the empty label `shown` gives by default.
// Taken as a match it would select `Ajuda` at 0, so the expected 1 shows it is ignored.
TEST(CaptureTarget, AnEmptyLabelMatchesNothing) {
  const std::vector<ToplevelInfo> windows = {shown("Ajuda"), shown("Quorvanta")};
  EXPECT_EQ(choose_capture_target(windows, "Quorvanta", ""), 1u);
}

}  // namespace
