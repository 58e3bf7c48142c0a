// Each case times one GDI call and, in the same iteration, memcpy of the bytes that call writes;
// the counter "ratio" is the call's time over memcpy's. The target is a ratio of at most 3.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <vector>

#include "BesideMemcpy.h"
#include "Gdi.h"
#include "MemoryWindowSurface.h"

namespace {

// A picture-like 24-bit bitmap: every byte differs from its neighbours.
HBITMAP MakePicture(int width, int height) {
  const HBITMAP bitmap = CreateBitmapStorage(width, height, 24);
  BitmapView view;
  GetBitmapView(bitmap, &view);
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < width * 3; ++i)
      view.Bits[y * view.Pitch + i] = static_cast<BYTE>(i * 7 + y);
  return bitmap;
}

struct DibHeader {
  alignas(4) BYTE Bytes[1068] = {};
  BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(Bytes); }
};

// A 24-bit picture with its header queried and a data block read once, as a DIB frame has them.
struct DibPicture {
  explicit DibPicture(const benchmark::State& state)
      : Height(static_cast<int>(state.range(1))),
        Picture(MakePicture(static_cast<int>(state.range(0)), Height)),
        Dc(CreateCompatibleDC(nullptr)) {
    Header.Info()->bmiHeader.biSize = 40;
    GetDIBits(Dc, Picture, 0, 0, nullptr, Header.Info(), DIB_RGB_COLORS);
    Data.resize(Header.Info()->bmiHeader.biSizeImage);
    GetDIBits(Dc, Picture, 0, Height, Data.data(), Header.Info(), DIB_RGB_COLORS);
  }
  ~DibPicture() {
    DeleteDC(Dc);
    DeleteObject(Picture);
  }
  DibPicture(const DibPicture&) = delete;
  DibPicture& operator=(const DibPicture&) = delete;

  int Height;
  HBITMAP Picture;
  HDC Dc;
  DibHeader Header;
  std::vector<BYTE> Data;
};

void BM_GetDIBits24(benchmark::State& state) {
  DibPicture dib(state);
  RunBesideMemcpy(state, dib.Data.size(), [&] {
    GetDIBits(dib.Dc, dib.Picture, 0, dib.Height, dib.Data.data(), dib.Header.Info(),
              DIB_RGB_COLORS);
  });
}

void BM_SetDIBits24(benchmark::State& state) {
  DibPicture dib(state);
  RunBesideMemcpy(state, dib.Data.size(), [&] {
    SetDIBits(dib.Dc, dib.Picture, 0, dib.Height, dib.Data.data(), dib.Header.Info(),
              DIB_RGB_COLORS);
  });
}

// Which bytes the memcpy beside a Draw copies. A Draw from 24 bits to 5-6-5 reads one and a half
// times the bytes it writes, so memcpy of the written bytes alone understates its work; the
// cases "FromRead" copy the bytes the Draw reads instead.
enum class Baseline { Written, Read };

// What the canvas's Draw does: one BitBlt of the picture onto the window, flushed once.
void DrawOnto(benchmark::State& state, PixelFormat format, Baseline baseline = Baseline::Written) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const HBITMAP picture = MakePicture(width, height);
  const HDC pictureDc = CreateCompatibleDC(nullptr);
  SelectObject(pictureDc, picture);
  MemoryWindowSurface surface(width, height + 100, format);
  const HWND window = RegisterWindow(&surface);
  const HDC windowDc = GetDC(window);
  const std::size_t written = static_cast<std::size_t>(width) * format.BytesPerPixel() * height;
  const std::size_t read = static_cast<std::size_t>(width) * 3 * height;
  RunBesideMemcpy(state, baseline == Baseline::Read ? read : written, [&] {
    BitBlt(windowDc, 0, 100, width, height, pictureDc, 0, 0, SRCCOPY);
    surface.ClearFlushes();
  });
  ReleaseDC(window, windowDc);
  UnregisterWindow(window);
  SelectObject(pictureDc, nullptr);
  DeleteDC(pictureDc);
  DeleteObject(picture);
}

void BM_Draw24To32(benchmark::State& state) {
  DrawOnto(state, PixelFormat::Rgb32());
}
void BM_Draw24To565(benchmark::State& state) {
  DrawOnto(state, PixelFormat::Rgb565());
}
void BM_Draw24To565FromRead(benchmark::State& state) {
  DrawOnto(state, PixelFormat::Rgb565(), Baseline::Read);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({320, 240})->Args({640, 480})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_GetDIBits24)->Apply(Sizes);
BENCHMARK(BM_SetDIBits24)->Apply(Sizes);
BENCHMARK(BM_Draw24To32)->Apply(Sizes);
BENCHMARK(BM_Draw24To565)->Apply(Sizes);
BENCHMARK(BM_Draw24To565FromRead)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
