// Routes the program's own four page commands to their handlers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lib/commands/api_proxy.h"
#include "platform/invocation.h"

namespace quorvanta::dispatch {

// Returns false for any name but the four (the bridge then answers "Command <name> not found").
bool invoke_handler(platform::Invocation& invocation);

// Reads `desktop_api_request`'s arguments in order; the first failing one gives the error text.
std::optional<std::string> read_api_request(const platform::Json& args, commands::DesktopApiRequest& out);

}  // namespace quorvanta::dispatch
