/*
 * Keeps the client area's pixels in a byte vector and logs flush rectangles instead of showing
 * them.
 */
#include "MemoryWindowSurface.h"

#include <algorithm>

MemoryWindowSurface::MemoryWindowSurface(int width, int height, PixelFormat format, POINT origin)
    : Width(0), Height(0), Pitch(0), Format(format), Origin(origin) {
  Resize(width, height);
}

SurfaceView MemoryWindowSurface::Pixels() {
  return SurfaceView{Memory.data(), Width, Height, Pitch, Format};
}

void MemoryWindowSurface::Flush(const RECT& clientRect) {
  FlushLog.push_back(clientRect);
}

void MemoryWindowSurface::Resize(int width, int height) {
  Width = std::max(width, 0);
  Height = std::max(height, 0);
  Pitch = WindowRowPitch(Width, Format);
  // Clears the old picture and may move the storage, so views taken from Pixels() earlier must not
  // be used.
  Memory.assign(static_cast<std::size_t>(Pitch) * static_cast<std::size_t>(Height), 0);
}
