/*
 * Derives a draw's rows from the previous draw's.
 */
#include "PixelProgress.h"

PixelRows PixelProgress::After(int row) {
  if (row % RowsBetweenDraws != 0) return {};
  // At row 20 after 10: First 11, Count 10.
  const PixelRows rows =
      LastDrawn < 0 ? PixelRows{0, Height} : PixelRows{LastDrawn + 1, row - LastDrawn};
  LastDrawn = row;
  return rows;
}
