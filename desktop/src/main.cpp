/*
 * Starts the program; control does not come back from run().
 */
#include "lib/run.h"

int main() { quorvanta::run(); }
