// The program's clock. This file holds it alone, so a test program that defines its own clock
// never links it.
#include <chrono>

#include "ClockMilliseconds.h"

std::int64_t ClockMilliseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}
