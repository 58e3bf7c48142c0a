/*
 * Checks the table of scaled channel differences and the channel blend that reads it. Entry i
 * stands for the difference i - 255, so indexes 0 to 510 cover -255 to 255, and its value is level
 * * (i - 255) / 128 with the fraction dropped. The table is shared global state that
 * BuildBlendTable overwrites, so each test builds the level it needs before reading.
 */
#include "BlendTable.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BlendTestSupport.h"

namespace {

using blendtest::ExpectedChannel;

// Taken during static initialisation, before any test can have built the table.
const bool TableZeroAtStart = std::all_of(std::begin(BlendTable), std::end(BlendTable),
                                          [](std::int32_t e) { return e == 0; });

// Looks at the value captured at startup and not at the table itself, since another test may have
// rebuilt the table by the time this one runs.
TEST(BlendTable, HoldsZerosBeforeTheFirstBuildLikeLevel0) {
  EXPECT_TRUE(TableZeroAtStart);
}

struct EntryRange {
  std::int32_t Level, First, Last, Value;
};

TEST(BuildBlendTable, FillsTheEntryRangesOfLevels0And1) {
  // First and Last are both inclusive. At level 1 a difference must reach 128 in size to count:
  // entry 127 is -128 and gives -1, entry 128 is -127 and gives 0, and entry 383 is +128 and gives
  // 1.
  const EntryRange cases[] = {
      {0, 0, 510, 0},
      {1, 0, 127, -1},
      {1, 128, 382, 0},
      {1, 383, 510, 1},
  };
  for (const EntryRange& c : cases) {
    BuildBlendTable(c.Level);
    for (std::int32_t i = c.First; i <= c.Last; ++i)
      ASSERT_EQ(BlendTable[i], c.Value) << "level " << c.Level << ", entry " << i;
  }
}

struct Entry {
  std::int32_t Level, Index, Value;
};

TEST(BuildBlendTable, TruncatesTowardZero) {
  // Negative products show the rounding: at level 64 entry 0 is -255 * 64 / 128 = -127.5, which
  // becomes -127 and not -128, and entry 254 is -0.5, which becomes 0.
  const Entry cases[] = {
      {64, 0, -127},   {64, 1, -127},  {64, 2, -126}, {64, 253, -1},   {64, 254, 0},
      {64, 255, 0},    {64, 256, 0},   {64, 257, 1},  {64, 510, 127},  {127, 0, -253},
      {127, 510, 253}, {128, 0, -255}, {128, 255, 0}, {128, 510, 255},
  };
  for (const Entry& c : cases) {
    BuildBlendTable(c.Level);
    EXPECT_EQ(BlendTable[c.Index], c.Value) << "level " << c.Level << ", entry " << c.Index;
  }
}

TEST(BuildBlendTable, Level128HoldsTheDifferenceItself) {
  BuildBlendTable(128);
  for (std::int32_t i = 0; i < BlendTableSize; ++i)
    ASSERT_EQ(BlendTable[i], i - 255) << "entry " << i;
}

// Rounding down instead of toward zero would break the symmetry. The bound by d keeps a blended
// channel between its two inputs, so it cannot leave 0 to 255.
TEST(BuildBlendTable, EveryLevelIsOddSymmetricAndInRange) {
  for (std::int32_t level = 0; level <= 128; ++level) {
    BuildBlendTable(level);
    ASSERT_EQ(BlendTable[255], 0) << "level " << level;
    for (std::int32_t d = 1; d <= 255; ++d) {
      ASSERT_EQ(BlendTable[255 + d], -BlendTable[255 - d]) << "level " << level << ", d " << d;
      ASSERT_GE(BlendTable[255 + d], 0) << "level " << level << ", d " << d;
      ASSERT_LE(BlendTable[255 + d], d) << "level " << level << ", d " << d;
    }
  }
}

TEST(BuildBlendTable, LeavesNoTraceOfThePreviousLevel) {
  BuildBlendTable(127);
  BuildBlendTable(3);
  for (std::int32_t i = 0; i < BlendTableSize; ++i)
    ASSERT_EQ(BlendTable[i], 3 * (i - 255) / 128) << "entry " << i;
}

struct Channel {
  std::int32_t Level, A, B, Result;
};

// The fraction is dropped from the change applied to A, so swapping the pictures matters: at level
// 64, 0 and 255 give 0 + 127 = 127, while 255 and 0 give 255 - 127 = 128.
TEST(BlendChannel, RoundsTowardPicture1) {
  const Channel cases[] = {
      {1, 0, 255, 1},     {1, 255, 0, 254},     {1, 10, 11, 10},      {64, 0, 255, 127},
      {64, 255, 0, 128},  {64, 100, 200, 150},  {64, 200, 100, 150},  {127, 0, 255, 253},
      {127, 255, 0, 2},   {127, 100, 200, 199}, {127, 200, 100, 101}, {0, 0, 255, 0},
      {128, 0, 255, 255}, {128, 255, 0, 0},
  };
  for (const Channel& c : cases) {
    BuildBlendTable(c.Level);
    EXPECT_EQ(BlendChannel(c.A, c.B), c.Result)
        << "level " << c.Level << ", a " << c.A << ", b " << c.B;
  }
}

TEST(BlendChannel, MatchesTheRuleForEveryLevelAndPair) {
  for (std::int32_t level = 0; level <= 128; ++level) {
    BuildBlendTable(level);
    for (std::int32_t a = 0; a <= 255; ++a) {
      for (std::int32_t b = 0; b <= 255; ++b) {
        ASSERT_EQ(BlendChannel(a, b), ExpectedChannel(level, a, b))
            << "level " << level << ", a " << a << ", b " << b;
      }
    }
  }
}

}  // namespace
