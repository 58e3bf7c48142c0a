#include "WindowBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& rect) {
  return rect.right <= rect.left || rect.bottom <= rect.top;
}

BYTE* PixelAddress(BYTE* bits, int pitch, int bytesPerPixel, int x, int y) {
  return bits + static_cast<std::ptrdiff_t>(y) * pitch +
         static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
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

  const int bytesPerPixel = source.Format.BytesPerPixel();
  const std::size_t rowBytes = static_cast<std::size_t>(visible.right - visible.left) *
                               static_cast<std::size_t>(bytesPerPixel);
  const int sourceX = sourceOrigin.x + (visible.left - dest.left);
  const int sourceY = sourceOrigin.y + (visible.top - dest.top);
  const int targetX = visible.left - origin.x;
  const int targetY = visible.top - origin.y;
  for (int row = 0; row < visible.bottom - visible.top; ++row) {
    std::memcpy(PixelAddress(target.Bits, target.Pitch, bytesPerPixel, targetX, targetY + row),
                PixelAddress(source.Bits, source.Pitch, bytesPerPixel, sourceX, sourceY + row),
                rowBytes);
  }
  window.Flush(RECT{targetX, targetY, visible.right - origin.x, visible.bottom - origin.y});
  return DD_OK;
}
