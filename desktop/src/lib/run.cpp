#include "lib/run.h"

#include <cstdlib>

namespace quorvanta {

void run() { std::exit(0); }

}  // namespace quorvanta
