/*
 * Picks the window to capture in a single pass over the list: the first capturable window that
 * matches by title or label ends the search, and the first capturable one of any kind is
 * remembered as the fallback.
 */
#include "lib/commands/capture_target.h"

namespace quorvanta::commands {
namespace {

bool contains(std::string_view text, std::string_view part) {
  // find() locates an empty part in any text, so without the first test an empty name would match
  // every window.
  return !part.empty() && text.find(part) != std::string_view::npos;
}

}  // namespace

bool is_capturable(const platform::ToplevelInfo& w) {
  return w.visible && !w.type_name.empty() && (!w.auxiliary || !w.title.empty()) && w.width > 0 && w.height > 0;
}

std::optional<std::size_t> choose_capture_target(const std::vector<platform::ToplevelInfo>& windows,
                                                 std::string_view product_name, std::string_view label) {
  // Optional because index 0 is a valid choice and cannot stand for "none".
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const platform::ToplevelInfo& w = windows[i];
    if (!is_capturable(w)) continue;
    if (contains(w.title, product_name) || contains(w.title, label) || (!label.empty() && w.label == label)) {
      return i;
    }
    if (!first) first = i;
  }
  return first;
}

}  // namespace quorvanta::commands
