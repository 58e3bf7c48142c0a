#pragma once
// A window surface held in memory, for tests and headless tools: it records every flush.
#include <vector>

#include "WindowSurface.h"

class MemoryWindowSurface : public WindowSurface {
 public:
  MemoryWindowSurface(int width, int height, PixelFormat format, POINT origin = {0, 0});

  SurfaceView Pixels() override;
  POINT ClientOrigin() const override { return Origin; }
  void Flush(const RECT& clientRect) override;

  void Resize(int width, int height);
  void MoveTo(POINT origin) { Origin = origin; }
  const std::vector<RECT>& Flushes() const { return FlushLog; }
  void ClearFlushes() { FlushLog.clear(); }

 private:
  int Width;
  int Height;
  int Pitch;
  PixelFormat Format;
  POINT Origin;
  std::vector<BYTE> Memory;
  std::vector<RECT> FlushLog;
};
