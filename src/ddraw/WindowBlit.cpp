/*
 * Clips the destination rectangle to the screen and the client area, then converts what is left
 * into source and window coordinates for one copy and one flush. Differing formats are refused
 * first, and a rectangle that is clipped away entirely succeeds without copying or flushing.
 */
#include "WindowBlit.h"

#include <algorithm>

#include "SurfaceCopy.h"

namespace {

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& rect) {
  return rect.right <= rect.left || rect.bottom <= rect.top;
}

}  // namespace

HRESULT BlitToWindow(WindowSurface& window, const RECT& dest, const SurfaceView& source,
                     POINT sourceOrigin, const RECT& screen) {
  const SurfaceView target = window.Pixels();
  if (!(target.Format == source.Format)) return DDERR_INVALIDPARAMS;
  const POINT origin = window.ClientOrigin();
  const RECT client{origin.x, origin.y, origin.x + target.Width, origin.y + target.Height};
  const RECT visible = Intersect(Intersect(dest, screen), client);
  if (IsEmpty(visible)) return DD_OK;

  // The source start moves by what clipping cut off: with dest.left 10 and visible.left 25,
  // reading begins 15 pixels further right.
  const int sourceX = sourceOrigin.x + (visible.left - dest.left);
  const int sourceY = sourceOrigin.y + (visible.top - dest.top);
  const int targetX = visible.left - origin.x;
  const int targetY = visible.top - origin.y;
  const int columns = visible.right - visible.left;
  const int rows = visible.bottom - visible.top;
  // Equal formats make this a copy of each row's bytes. A rectangle that leaves the source is
  // refused there, before anything is written or shown.
  if (!CopySurfaceRect(source, sourceX, sourceY, target, targetX, targetY, columns, rows)) {
    return DDERR_INVALIDPARAMS;
  }
  // Flush expects client coordinates, so the window's screen origin is subtracted.
  window.Flush(RECT{targetX, targetY, visible.right - origin.x, visible.bottom - origin.y});
  return DD_OK;
}
