// Copies within one buffer, rows moved up and down, on top-down and bottom-up planes: every row
// must arrive as it was before the copy began, whichever way the rows are walked.
#include "PixelTransfer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

constexpr int Width = 4;
constexpr int Height = 6;
constexpr std::ptrdiff_t RowLength = 16;  // 12 bytes of pixels and 4 of padding

// A plane over the whole buffer; bottom-up, its first row is the buffer's last.
PixelPlane PlaneOver(std::vector<BYTE>& buffer, bool bottomUp) {
  PixelPlane plane;
  plane.Width = Width;
  plane.Height = Height;
  plane.Layout.Kind = PixelKind::Bgr24;
  plane.Bits = bottomUp ? buffer.data() + RowLength * (Height - 1) : buffer.data();
  plane.Pitch = bottomUp ? -RowLength : RowLength;
  return plane;
}

struct Move {
  int SourceY;
  int DestY;
  int Rows;
};

TEST(PixelTransfer, RowsMovedWithinOneBufferArriveUnchanged) {
  const Move moves[] = {{0, 1, 5}, {1, 0, 5}, {0, 2, 4}, {2, 0, 4}, {1, 3, 3}, {3, 1, 3}};
  for (const bool bottomUp : {false, true}) {
    for (const Move& m : moves) {
      std::vector<BYTE> buffer(static_cast<std::size_t>(RowLength) * Height);
      for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<BYTE>(i * 7 + 1);
      const std::vector<BYTE> before = buffer;
      PixelTransfer t;
      t.Source = PlaneOver(buffer, bottomUp);
      t.Dest = t.Source;
      t.SourceY = m.SourceY;
      t.DestY = m.DestY;
      t.Columns = Width;
      t.Rows = m.Rows;
      ASSERT_TRUE(TransferPixels(t));

      // What each row of the buffer must hold: its old bytes, or those of the row moved onto it.
      const auto memoryRow = [&](int planeRow) {
        return bottomUp ? Height - 1 - planeRow : planeRow;
      };
      std::vector<BYTE> expected = before;
      for (int r = 0; r < m.Rows; ++r) {
        const std::ptrdiff_t from = memoryRow(m.SourceY + r) * RowLength;
        const std::ptrdiff_t to = memoryRow(m.DestY + r) * RowLength;
        std::copy(before.begin() + from, before.begin() + from + 3 * Width, expected.begin() + to);
      }
      EXPECT_EQ(buffer, expected) << (bottomUp ? "bottom-up" : "top-down") << ", rows from "
                                  << m.SourceY << " to " << m.DestY;
    }
  }
}

}  // namespace
