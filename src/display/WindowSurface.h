#pragma once
// The narrow seam through which GDI and DirectDraw reach "the screen": the pixels of one window's
// client area in the display's format, where that area lies on the screen, and "show this part
// now". The component library implements it with a Qt widget; tests keep it in memory.
#include <algorithm>

#include "PixelFormat.h"
#include "WinTypes.h"

// The distance of a window surface's rows: the row's bytes rounded up to whole 4-byte words.
inline int WindowRowPitch(int width, const PixelFormat& format) {
  const int bytes = std::max(width, 0) * format.BytesPerPixel();
  return (bytes + 3) / 4 * 4;
}

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;
  virtual SurfaceView Pixels() = 0;
  // Screen position of the client area's top-left corner.
  virtual POINT ClientOrigin() const = 0;
  // Makes the given client rectangle visible at once, without processing any message.
  virtual void Flush(const RECT& clientRect) = 0;
};
