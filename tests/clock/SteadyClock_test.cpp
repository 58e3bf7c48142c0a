// The program's own clock, not the tests' settable one: the timer's label reads single
// milliseconds, so the clock must step by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

#include "TimeGetTime.h"

namespace {

// Reads the timer until it has stepped a few dozen times (or a second has gone by on the steady
// clock) and keeps the smallest step. A clock of 10 ms would step by 10 at the least; a busy
// machine can make a step longer, but not a shortest one among dozens.
TEST(SteadyClock, StepsByOneMillisecond) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  DWORD last = timeGetTime();
  DWORD smallest = std::numeric_limits<DWORD>::max();
  int steps = 0;
  while (steps < 40 && std::chrono::steady_clock::now() < giveUp) {
    const DWORD now = timeGetTime();
    if (now == last) continue;
    smallest = std::min(smallest, static_cast<DWORD>(now - last));
    last = now;
    ++steps;
  }
  ASSERT_GT(steps, 0) << "the timer never moved";
  EXPECT_EQ(smallest, 1u);
}

// The timer counts the milliseconds of the steady clock, which no change of the wall clock moves.
TEST(SteadyClock, CountsTheSteadyClocksMilliseconds) {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  const auto Now = [] {
    return static_cast<DWORD>(
        duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
  };
  const DWORD before = Now();
  const DWORD timer = timeGetTime();
  const DWORD after = Now();
  EXPECT_LE(static_cast<DWORD>(timer - before), static_cast<DWORD>(after - before));
}

}  // namespace
