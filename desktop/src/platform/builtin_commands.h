// The cheap read-only built-ins of the app, window and event modules, answered on the main thread.
#pragma once

#include <string>

#include "platform/app.h"
#include "platform/app_window.h"

namespace quorvanta::platform {

class BuiltIns {
 public:
  explicit BuiltIns(const Context& context) : context_(context) {}
  // False when `module` has no such built-in.
  bool serve(AppWindow& window, const std::string& module, const std::string& name, Responder& responder);

 private:
  const Context& context_;
  unsigned next_event_id_ = 0;
};

}  // namespace quorvanta::platform
