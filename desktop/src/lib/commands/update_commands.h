// `check_for_updates` and `install_update_and_restart`, over the registered update service.
#pragma once

#include "lib/commands/outcome.h"
#include "platform/app.h"

namespace quorvanta::commands {

// Blocking; runs on a worker thread. Success value: `DesktopUpdateInfo`.
Outcome check_for_updates(platform::App& app);

// Blocking; runs on a worker thread. Success value null when nothing newer is offered;
// otherwise the installer is started and the program ends.
Outcome install_update_and_restart(platform::App& app);

// The setup hook: registers the update service; a failure is discarded.
void register_updater_plugin(platform::App& app);

}  // namespace quorvanta::commands
