#include "lib/commands/update_commands.h"

namespace quorvanta::commands {

Outcome check_for_updates(platform::App&) { return Outcome::failure("the update service is not available"); }

Outcome install_update_and_restart(platform::App&) {
  return Outcome::failure("the update service is not available");
}

void register_updater_plugin(platform::App&) {}

}  // namespace quorvanta::commands
