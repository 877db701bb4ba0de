// The command bridge's routing decision: which message is answered, refused or handled where.
#pragma once

#include "platform/bridge_route.h"

namespace quorvanta::bridge {

// Only the page origin is answered, a built-in module only when the grant allows it.
platform::Route route(const platform::BridgeMessage& message, const platform::GrantCheck& grant);

}  // namespace quorvanta::bridge
