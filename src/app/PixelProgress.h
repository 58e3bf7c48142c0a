#pragma once
// Which rows of the blend bitmap a "Pixel" frame's progress draws bring to the window. The frame
// draws after every row whose number is a multiple of ten; the window then shows the rows finished
// in this frame above and the previous frame's rows below. Between two draws only the rows
// finished since the last one change, so each later draw copies and shows those rows alone, and
// the window shows what a draw of the whole bitmap would show. The frame's first draw copies the
// whole bitmap: before it the window may show anything (another method's result, an erased area).

// Rows First .. First + Count - 1 of the bitmap; Count 0 draws nothing.
struct PixelRows {
  int First = 0;
  int Count = 0;
  bool operator==(const PixelRows&) const = default;
};

class PixelProgress {
 public:
  static constexpr int RowsBetweenDraws = 10;

  // For one frame over a bitmap of `height` rows.
  explicit PixelProgress(int height) : Height(height) {}

  // The rows to draw once row `row` is finished, rows being finished from the top down; none
  // between progress draws.
  PixelRows After(int row);

 private:
  int Height;
  int LastDrawn = -1;  // the row after which the last draw came; -1 before the frame's first
};
