#pragma once

namespace quorvanta {

// Builds the application and runs its event loop; never returns (the loop ends the process).
[[noreturn]] void run();

}  // namespace quorvanta
