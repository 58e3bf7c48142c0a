// Copies within one buffer, rows moved up and down, on top-down and bottom-up planes: every row
// must arrive as it was before the copy began, whichever way the rows are walked. And rows that
// lie back to back, which a kernel takes as one long row, convert as they do one by one.
#include "PixelTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Between two buffers of one layout, a rectangle away from both planes' first column lands at its
// place, and no byte around it changes: the sentinels 0xEE stay.
TEST(PixelTransfer, EqualLayoutsCopyOnlyTheirRectangle) {
  struct Case {
    int SourceX;
    int DestX;
    int Columns;
  };
  const Case cases[] = {{1, 2, 2}, {0, 3, 1}, {3, 0, 1}, {1, 0, 3}};
  for (const Case& c : cases) {
    std::vector<BYTE> source(static_cast<std::size_t>(RowLength) * Height);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<BYTE>(i * 5 + 3);
    std::vector<BYTE> dest(source.size(), 0xEE);
    PixelTransfer t;
    t.Source = PlaneOver(source, false);
    t.Dest = PlaneOver(dest, false);
    t.SourceX = c.SourceX;
    t.SourceY = 1;
    t.DestX = c.DestX;
    t.DestY = 2;
    t.Columns = c.Columns;
    t.Rows = 3;
    ASSERT_TRUE(TransferPixels(t));
    for (std::size_t i = 0; i < dest.size(); ++i) {
      const int row = static_cast<int>(i / RowLength);
      const int byte = static_cast<int>(i % RowLength);
      const int column = byte / 3;
      const bool inside = row >= 2 && row < 5 && byte < 3 * Width && column >= c.DestX &&
                          column < c.DestX + c.Columns;
      const std::size_t from = static_cast<std::size_t>(
          (row - 1) * RowLength + 3 * (column - c.DestX + c.SourceX) + byte % 3);
      const BYTE expected = inside ? source[from] : 0xEE;
      ASSERT_EQ(dest[i], expected)
          << "columns " << c.SourceX << " to " << c.DestX << ", row " << row << ", byte " << byte;
    }
  }
}

PixelPlane Plane565(std::vector<BYTE>& buffer, int width, int rows, std::ptrdiff_t pitch) {
  PixelPlane plane;
  plane.Width = width;
  plane.Height = rows;
  plane.Pitch = pitch;
  plane.Bits = buffer.data();
  plane.Layout = PixelLayout{PixelKind::Masked16, 0xF800, 0x07E0, 0x001F};
  return plane;
}

TEST(PixelTransfer, RowsBackToBackConvertAsOneByOne) {
  constexpr int Rows = 3;
  for (const int width : {4, 8, 20, 36}) {
    std::vector<BYTE> pixels(static_cast<std::size_t>(3 * width) * Rows);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(i * 37 + 11);
    PixelTransfer t;
    t.Source.Width = width;
    t.Source.Height = Rows;
    t.Source.Pitch = 3 * width;
    t.Source.Bits = pixels.data();
    t.Source.Layout.Kind = PixelKind::Bgr24;
    t.Columns = width;
    t.Rows = Rows;
    // Back to back, and with two pixels of padding behind each row, which keeps them apart.
    std::vector<BYTE> packed(static_cast<std::size_t>(2 * width) * Rows);
    std::vector<BYTE> padded(static_cast<std::size_t>(2 * width + 4) * Rows);
    t.Dest = Plane565(packed, width, Rows, 2 * width);
    ASSERT_TRUE(TransferPixels(t));
    t.Dest = Plane565(padded, width, Rows, 2 * width + 4);
    ASSERT_TRUE(TransferPixels(t));
    for (int y = 0; y < Rows; ++y) {
      EXPECT_TRUE(std::equal(packed.begin() + 2 * width * y, packed.begin() + 2 * width * (y + 1),
                             padded.begin() + (2 * width + 4) * y))
          << "width " << width << ", row " << y;
    }
  }
}

}  // namespace
