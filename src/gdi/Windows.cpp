// The window table and the window coordinate calls.
#include "GdiObjects.h"

HWND RegisterWindow(WindowSurface* surface) {
  if (!surface) return nullptr;
  auto record = std::make_unique<WindowRecord>();
  record->Surface = surface;
  return WindowTable().Add(std::move(record));
}

void UnregisterWindow(HWND window) {
  WindowTable().Remove(window);
}

WindowSurface* WindowSurfaceFromHandle(HWND window) {
  const WindowRecord* record = WindowTable().Find(window);
  return record ? record->Surface : nullptr;
}

namespace {

// The screen position of a window's client area; the screen itself (no window) lies at (0, 0).
bool ClientOrigin(HWND window, POINT* origin) {
  if (!window) {
    *origin = POINT{0, 0};
    return true;
  }
  const WindowSurface* surface = WindowSurfaceFromHandle(window);
  if (!surface) return false;
  *origin = surface->ClientOrigin();
  return true;
}

}  // namespace

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT fromOrigin;
  POINT toOrigin;
  if (!ClientOrigin(from, &fromOrigin) || !ClientOrigin(to, &toOrigin)) return 0;
  if (!points && count > 0) return 0;
  const LONG dx = fromOrigin.x - toOrigin.x;
  const LONG dy = fromOrigin.y - toOrigin.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The platform packs the shift into one value: horizontal in the low word, vertical in the high.
  const auto low = static_cast<std::uint32_t>(static_cast<std::uint16_t>(dx));
  const auto high = static_cast<std::uint32_t>(static_cast<std::uint16_t>(dy)) << 16;
  return static_cast<int>(high | low);
}
