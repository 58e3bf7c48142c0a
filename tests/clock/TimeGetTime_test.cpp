/*
 * Checks that timeGetTime reports a 64-bit millisecond count cut to 32 bits, and that unsigned
 * subtraction of two readings still gives the elapsed time when the count wraps between them.
 * SetTimeSourceForTesting replaces the clock with a function that the test controls, and a null
 * source brings the steady clock back.
 */
#include "TimeGetTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "TestClock.h"

namespace {

// The time source is global and the lambdas refer to locals of the test body, so the destructor
// removes it even when a test ends early.
class TimeGetTimeTest : public ::testing::Test {
 protected:
  ~TimeGetTimeTest() override { SetTimeSourceForTesting(nullptr); }
};

constexpr std::int64_t Wrap = std::int64_t{1} << 32;

// The steady clock counts milliseconds far past 32 bits; the timer shows the low 32 bits of the
// count, as the platform's timer wraps after about 49.7 days.
TEST_F(TimeGetTimeTest, ShowsTheLowThirtyTwoBitsOfTheMilliseconds) {
  struct Case {
    std::int64_t Milliseconds;
    DWORD Expected;
  };
  const Case cases[] = {{0, 0},
                        {42, 42},
                        {Wrap - 1, 0xFFFFFFFFu},
                        {Wrap, 0},
                        {Wrap + 5, 5},
                        {7 * Wrap + 0x80000000, 0x80000000u},
                        {(std::int64_t{1} << 40) + 0x1234, 0x1234u}};
  for (const Case& c : cases) {
    SetTimeSourceForTesting([&c] { return c.Milliseconds; });
    EXPECT_EQ(timeGetTime(), c.Expected) << "at " << c.Milliseconds << " ms";
  }
}

TEST_F(TimeGetTimeTest, DifferencesHoldAcrossTheWrap) {
  struct Case {
    std::int64_t Start, End;
    DWORD Elapsed;
  };
  // In the first case the readings are 0xFFFFFFF0 and 0x10, and their DWORD difference is 0x20.
  // The last case crosses the sign bit, where signed arithmetic would overflow.
  const Case cases[] = {{Wrap - 0x10, Wrap + 0x10, 0x20},
                        {3 * Wrap - 1, 3 * Wrap, 1},
                        {100, 142, 42},
                        {Wrap + 0x7FFFFFFF, Wrap + 0x80000000, 1}};
  for (const Case& c : cases) {
    std::int64_t now = c.Start;
    // Captured by reference, so assigning to now moves the clock without installing another
    // source.
    SetTimeSourceForTesting([&now] { return now; });
    const DWORD start = timeGetTime();
    now = c.End;
    EXPECT_EQ(timeGetTime() - start, c.Elapsed) << "from " << c.Start << " to " << c.End << " ms";
  }
}

TEST_F(TimeGetTimeTest, AnEmptySourceRestoresTheSteadyClock) {
  // Installs a fixed source first, so that there is something for the null source to undo.
  SetTimeSourceForTesting([] { return std::int64_t{7}; });
  EXPECT_EQ(timeGetTime(), 7u);
  SetTimeSourceForTesting(nullptr);
  const auto steady = [] {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  };
  const DWORD before = steady();
  const DWORD reading = timeGetTime();
  const DWORD after = steady();
  // The reading lies between the two of the steady clock around it, wrap or not.
  EXPECT_LE(reading - before, after - before);
}

}  // namespace
