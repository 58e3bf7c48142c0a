#pragma once
// Owners for the handles a test makes, so that every test leaves the tables as it found them.
#include <cstring>
#include <vector>

#include "Gdi.h"

class OwnedBitmap {
 public:
  explicit OwnedBitmap(HBITMAP handle) : Handle(handle) {}
  OwnedBitmap(int width, int height, int bitCount, const RGBQUAD* palette = nullptr,
              int paletteCount = 0)
      : Handle(CreateBitmapStorage(width, height, bitCount, palette, paletteCount)) {}
  ~OwnedBitmap() {
    if (Handle) DeleteObject(Handle);
  }
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;

  HBITMAP Get() const { return Handle; }
  BitmapView View() const {
    BitmapView view;
    GetBitmapView(Handle, &view);
    return view;
  }

 private:
  HBITMAP Handle;
};

// A memory device context with a bitmap selected, deselected and deleted at the end.
class MemoryDc {
 public:
  explicit MemoryDc(HBITMAP bitmap) : Dc(CreateCompatibleDC(nullptr)) {
    Previous = SelectObject(Dc, bitmap);
  }
  ~MemoryDc() {
    SelectObject(Dc, Previous);
    DeleteDC(Dc);
  }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  HDC Get() const { return Dc; }

 private:
  HDC Dc;
  HBITMAP Previous = nullptr;
};

class OwnedDc {
 public:
  explicit OwnedDc(HDC dc) : Dc(dc) {}
  ~OwnedDc() {
    if (Dc) DeleteDC(Dc);
  }
  OwnedDc(const OwnedDc&) = delete;
  OwnedDc& operator=(const OwnedDc&) = delete;
  HDC Get() const { return Dc; }

 private:
  HDC Dc;
};

// Surface memory with sentinel bytes behind every row and behind the last one.
struct SentinelSurface {
  static constexpr BYTE Sentinel = 0xAB;
  static constexpr int Slack = 8;

  SentinelSurface(int width, int height, PixelFormat format)
      : Width(width),
        Height(height),
        RowBytes(width * format.BytesPerPixel()),
        Pitch(RowBytes + Slack),
        Memory(static_cast<std::size_t>(Pitch) * height + Slack, Sentinel),
        Format(format) {}

  SurfaceView View() { return SurfaceView{Memory.data(), Width, Height, Pitch, Format}; }
  BYTE* Row(int y) { return Memory.data() + static_cast<std::size_t>(Pitch) * y; }
  // Index of the first sentinel byte that changed, or -1.
  int FirstTouchedSentinel() const {
    for (int y = 0; y < Height; ++y)
      for (int i = RowBytes; i < Pitch; ++i)
        if (Memory[static_cast<std::size_t>(y) * Pitch + i] != Sentinel) return y * Pitch + i;
    for (std::size_t i = static_cast<std::size_t>(Pitch) * Height; i < Memory.size(); ++i)
      if (Memory[i] != Sentinel) return static_cast<int>(i);
    return -1;
  }

  int Width;
  int Height;
  int RowBytes;
  int Pitch;
  std::vector<BYTE> Memory;
  PixelFormat Format;
};
