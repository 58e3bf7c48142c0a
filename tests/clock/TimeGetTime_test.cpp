#include "TimeGetTime.h"

#include <gtest/gtest.h>

#include "TestClock.h"

namespace {

class TimeGetTimeTest : public ::testing::Test {
 protected:
  ~TimeGetTimeTest() override { SetTimeSourceForTesting(nullptr); }
};

TEST_F(TimeGetTimeTest, DifferencesHoldAcrossTheWrap) {
  struct Case {
    DWORD Start, End, Elapsed;
  };
  const Case cases[] = {{0xFFFFFFF0u, 0x00000010u, 0x20},
                        {0xFFFFFFFFu, 0u, 1},
                        {100, 142, 42},
                        {0x7FFFFFFFu, 0x80000000u, 1}};
  for (const Case& c : cases) {
    DWORD now = c.Start;
    SetTimeSourceForTesting([&now] { return now; });
    const DWORD start = timeGetTime();
    now = c.End;
    EXPECT_EQ(timeGetTime() - start, c.Elapsed) << "from " << c.Start << " to " << c.End;
  }
}

TEST_F(TimeGetTimeTest, AnEmptySourceRestoresTheSteadyClock) {
  SetTimeSourceForTesting([] { return DWORD{7}; });
  EXPECT_EQ(timeGetTime(), 7u);
  SetTimeSourceForTesting(nullptr);
  const DWORD first = timeGetTime();
  const DWORD second = timeGetTime();
  // A steady clock never runs backwards; within one test the two readings are close.
  EXPECT_LT(second - first, 1000u);
}

}  // namespace
