#include "PixelTransfer.h"

#include <functional>

#include "RowRoutines.h"

namespace {

bool Inside(const PixelPlane& plane, int x, int y, int columns, int rows) {
  return x >= 0 && y >= 0 && columns >= 0 && rows >= 0 &&
         static_cast<long long>(x) + columns <= plane.Width &&
         static_cast<long long>(y) + rows <= plane.Height;
}

}  // namespace

bool TransferPixels(const PixelTransfer& t) {
  if (!PlaneIsSound(t.Source) || !PlaneIsSound(t.Dest)) return false;
  if (!Inside(t.Source, t.SourceX, t.SourceY, t.Columns, t.Rows) ||
      !Inside(t.Dest, t.DestX, t.DestY, t.Columns, t.Rows))
    return false;
  if (t.Columns == 0 || t.Rows == 0) return true;

  RowState state;
  state.From = t.Source.Layout;
  state.To = t.Dest.Layout;
  state.SourceX = t.SourceX;
  state.DestX = t.DestX;
  state.Columns = t.Columns;
  const RowRoutine routine = ChooseRowRoutine(state);

  // Within one buffer, rows are walked away from the side they are copied to, so that no row is
  // overwritten before it was read.
  const bool upwards = std::greater<const BYTE*>()(t.Dest.Row(t.DestY), t.Source.Row(t.SourceY));
  for (int i = 0; i < t.Rows; ++i) {
    const int row = upwards ? t.Rows - 1 - i : i;
    routine(state, t.Source.Row(t.SourceY + row), t.Dest.Row(t.DestY + row));
  }
  return true;
}
