// The clock a test can set, standing in for the program's (src/clock/SteadyClock.cpp) at link
// time.
#include "TestClock.h"

#include <chrono>
#include <utility>

#include "ClockMilliseconds.h"

namespace {

std::function<std::int64_t()>& TimeSource() {
  static std::function<std::int64_t()> source;
  return source;
}

}  // namespace

void SetTimeSourceForTesting(std::function<std::int64_t()> source) {
  TimeSource() = std::move(source);
}

std::int64_t ClockMilliseconds() {
  if (const auto& source = TimeSource()) return source();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}
