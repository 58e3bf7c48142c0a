#include "PixelTransfer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "RowRoutines.h"

namespace {

bool Inside(const PixelPlane& plane, int x, int y, int columns, int rows) {
  return x >= 0 && y >= 0 && columns >= 0 && rows >= 0 &&
         static_cast<long long>(x) + columns <= plane.Width &&
         static_cast<long long>(y) + rows <= plane.Height;
}

// The addresses that `rows` rows of a plane from row y span, as numbers: the rows may lie on
// either side of the first one, and the last may end before a whole pitch does.
struct Span {
  std::uintptr_t Low;
  std::uintptr_t High;
};
Span RowsSpan(const PixelPlane& plane, int y, int rows) {
  const auto first = reinterpret_cast<std::uintptr_t>(plane.Row(y));
  const auto last = reinterpret_cast<std::uintptr_t>(plane.Row(y + rows - 1));
  return {std::min(first, last),
          std::max(first, last) + static_cast<std::uintptr_t>(std::abs(plane.Pitch))};
}

bool ShareMemory(const PixelTransfer& t) {
  const Span from = RowsSpan(t.Source, t.SourceY, t.Rows);
  const Span to = RowsSpan(t.Dest, t.DestY, t.Rows);
  return from.Low < to.High && to.Low < from.High;
}

// Whether the rows are walked from the last to the first. Within one buffer they go away from
// the side they are copied to, in addresses, so that no row is overwritten before it was read;
// a bottom-up plane's last row has the lowest address. Otherwise they go the way the source's
// addresses ascend: the processor's prefetching follows that best, and a 24-bit Draw onto a
// 16-bit surface ran almost a third longer with its source walked downwards.
bool WalkUpwards(const PixelTransfer& t, bool sharedMemory) {
  const bool bottomUp = t.Source.Pitch < 0;
  if (sharedMemory) return (t.Dest.Row(t.DestY) > t.Source.Row(t.SourceY)) != bottomUp;
  return bottomUp;
}

// Whether the rows follow one another without a gap on both sides, top row first, so that a
// kernel can take them as one long row: a 24-bit Draw onto a 16-bit surface spent several per cent
// of its time between its rows. Copies of equal layouts stay row by row, since one large memmove
// may write past the caches, where the next reader of the rows wants them.
bool OneLongRow(const PixelTransfer& t, const RowState& state, bool sharedMemory) {
  return state.Kernel != nullptr && t.Columns == t.Source.Width && t.Columns == t.Dest.Width &&
         t.Source.Pitch == RowBytes(t.Columns, t.Source.Layout) &&
         t.Dest.Pitch == RowBytes(t.Columns, t.Dest.Layout) &&
         static_cast<long long>(t.Columns) * t.Rows <= INT_MAX && !sharedMemory;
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

  const bool sharedMemory = ShareMemory(t);
  if (OneLongRow(t, state, sharedMemory)) {
    state.Kernel(t.Source.Row(t.SourceY), t.Dest.Row(t.DestY), t.Columns * t.Rows);
    return true;
  }
  const bool upwards = WalkUpwards(t, sharedMemory);
  const int first = upwards ? t.Rows - 1 : 0;
  const BYTE* from = t.Source.Row(t.SourceY + first);
  BYTE* to = t.Dest.Row(t.DestY + first);
  const std::ptrdiff_t fromStep = upwards ? -t.Source.Pitch : t.Source.Pitch;
  const std::ptrdiff_t toStep = upwards ? -t.Dest.Pitch : t.Dest.Pitch;
  // A copy of equal layouts, the window blit's, calls memmove itself: through the routine, each
  // row's call and the reload of the state behind it cost a window blit about 7 per cent.
  if (state.CopyLength != 0) {
    from += state.SourceOffset;
    to += state.DestOffset;
    for (int i = 0; i < t.Rows; ++i, from += fromStep, to += toStep) {
      std::memmove(to, from, state.CopyLength);
    }
    return true;
  }
  for (int i = 0; i < t.Rows; ++i, from += fromStep, to += toStep) routine(state, from, to);
  return true;
}
