/*
 * Moves one rectangle twice in place, so the second offsets apply to the first result: top goes 0,
 * 100, 0.
 */
#include <gtest/gtest.h>

#include "Gdi.h"

namespace {

TEST(OffsetRect, MovesAllFourSides) {
  RECT rect = {0, 0, 325, 400};
  EXPECT_EQ(OffsetRect(&rect, 0, 100), 1);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 100);
  EXPECT_EQ(rect.right, 325);
  EXPECT_EQ(rect.bottom, 500);
  EXPECT_EQ(OffsetRect(&rect, -5, -100), 1);
  EXPECT_EQ(rect.left, -5);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(OffsetRect(nullptr, 1, 1), 0);
}

}  // namespace
