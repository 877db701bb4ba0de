/*
 * Logs one line, then ends the process without running destructors.
 */
#include "platform/fatal.h"

#include <cstdlib>
#include <iostream>

namespace quorvanta::platform {

void fatal(const std::string& line) {
  std::cerr << line << std::endl;
  std::_Exit(101);
}

}  // namespace quorvanta::platform
