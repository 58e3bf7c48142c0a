// The rows a "Pixel" frame's progress draws bring to the window.
#include "PixelProgress.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

void PrintTo(const PixelRows& rows, std::ostream* out) {
  *out << "rows " << rows.First << " to " << rows.First + rows.Count - 1;
}

namespace {

// The draws of one frame: after which row, and which rows.
using Draws = std::vector<std::pair<int, PixelRows>>;

Draws DrawsOfFrame(int height) {
  PixelProgress progress(height);
  Draws draws;
  for (int row = 0; row < height; ++row) {
    const PixelRows rows = progress.After(row);
    if (rows.Count > 0) draws.emplace_back(row, rows);
  }
  return draws;
}

struct DrawsCase {
  int Height;
  Draws Expected;
};

class PixelProgressDraws : public ::testing::TestWithParam<DrawsCase> {};

TEST_P(PixelProgressDraws, WholeBitmapFirstThenTheRowsSinceTheLastDraw) {
  const DrawsCase& c = GetParam();
  EXPECT_EQ(DrawsOfFrame(c.Height), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Heights, PixelProgressDraws,
    ::testing::Values(DrawsCase{0, {}}, DrawsCase{1, {{0, {0, 1}}}}, DrawsCase{10, {{0, {0, 10}}}},
                      DrawsCase{11, {{0, {0, 11}}, {10, {1, 10}}}},
                      DrawsCase{25, {{0, {0, 25}}, {10, {1, 10}}, {20, {11, 10}}}},
                      DrawsCase{31, {{0, {0, 31}}, {10, {1, 10}}, {20, {11, 10}}, {30, {21, 10}}}}),
    [](const auto& info) { return "Height" + std::to_string(info.param.Height); });

void PrintTo(const DrawsCase& c, std::ostream* out) {
  *out << "height " << c.Height;
}

// A window that shows only the rows drawn onto it must show, after every draw, what a draw of the
// whole bitmap would show: the rows finished in this frame above, the previous frame's below.
TEST(PixelProgress, WindowShowsTheWholeBitmapAfterEveryDraw) {
  constexpr int Unknown = -1, PreviousFrame = 0, ThisFrame = 1;
  for (int height = 0; height <= 75; ++height) {
    std::vector<int> bitmap(height, PreviousFrame);
    std::vector<int> window(height, Unknown);
    PixelProgress progress(height);
    for (int row = 0; row < height; ++row) {
      bitmap[row] = ThisFrame;
      const PixelRows rows = progress.After(row);
      if (rows.Count == 0) continue;
      ASSERT_GE(rows.First, 0) << "height " << height << ", row " << row;
      ASSERT_LE(rows.First + rows.Count, height) << "height " << height << ", row " << row;
      for (int y = rows.First; y < rows.First + rows.Count; ++y) window[y] = bitmap[y];
      ASSERT_EQ(window, bitmap) << "height " << height << ", after row " << row;
    }
  }
}

}  // namespace
