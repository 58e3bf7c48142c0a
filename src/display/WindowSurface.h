#pragma once
// The narrow seam through which GDI and DirectDraw reach "the screen": the pixels of one window's
// client area in the display's format, where that area lies on the screen, and "show this part
// now". The component library implements it with a Qt widget; tests keep it in memory.
#include <algorithm>

#include "GdiRecords.h"
#include "PixelFormat.h"
#include "WinTypes.h"

// The distance of a window surface's rows: whole pixels of the format, rounded up to whole 32-bit
// words as a DIB row is.
inline int WindowRowPitch(int width, const PixelFormat& format) {
  return DibRowLength(std::max(width, 0), 8 * format.BytesPerPixel());
}

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;
  virtual SurfaceView Pixels() = 0;
  // Screen position of the client area's top-left corner.
  virtual POINT ClientOrigin() const = 0;
  // Makes the given client rectangle visible at once, without processing any message.
  virtual void Flush(const RECT& clientRect) = 0;
  // Returns once the window system (the X server, the compositor) has read every pixel flushed so
  // far. A flush does not wait so, nor does the program; the frame benchmark does, after the frame.
  virtual void WaitUntilRead() {}
};
