// The host's threads: the main loop thread and a worker pool for the update service's tasks (the
// API calls run on the HTTP client's transfer loop).
#pragma once

#include <functional>

namespace quorvanta::platform {

// Runs `task` on the main (event loop) thread, from any thread.
void post_to_main(std::function<void()> task);

// Runs `task` as a detached task on the worker pool; the pool starts at the first call.
void spawn(std::function<void()> task);

}  // namespace quorvanta::platform
