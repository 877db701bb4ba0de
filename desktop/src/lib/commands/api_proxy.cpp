#include "lib/commands/api_proxy.h"

namespace quorvanta::commands {

Outcome desktop_api_request(const DesktopApiRequest&) {
  return Outcome::failure("desktop_api_request is not available yet");
}

}  // namespace quorvanta::commands
