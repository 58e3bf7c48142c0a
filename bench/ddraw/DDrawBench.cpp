// The parts of a "DDraw" frame on the real form, offscreen, with pictures made in memory: the
// three locks, the table and kernel, the blit of the picture onto a window surface held in memory
// (beside memcpy of the bytes it writes) and the form window's flush. The whole frame is the
// frame benchmark's (lumaris-bench), which times it as the program runs it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "BlendSurface24.h"
#include "BlendTable.h"
#include "DDraw.h"
#include "Display.h"
#include "Gdi.h"
#include "HeadlessForm.h"
#include "InterfaceRef.h"
#include "LumarisU.h"
#include "MemoryWindowSurface.h"
#include "MessageSink.h"
#include "TApplication.h"
#include "WindowSurface.h"

namespace {

constexpr int PictureTop = 100;

// Made at the first benchmark and gone before main returns, while GDI's tables still exist.
std::unique_ptr<HeadlessForm> Headless;

// The form with pictures of the given size and "DDraw" set up and selected.
TForm1& FormWithPictures(int width, int height) {
  if (!Headless) Headless = std::make_unique<HeadlessForm>(PixelFormat::Rgb32(), 1600, 1200, true);
  TForm1& form = *Form1;
  if (!form.Pic1 || form.Pic1->Width() != width || form.Pic1->Height() != height) {
    form.FreeDirectDraw();
    form.Pic1 = MakePicture(width, height, 3);
    form.Pic2 = MakePicture(width, height, 7);
    form.PicBlend = std::make_unique<TBitmap>();
    form.PicBlend->Assign(*form.Pic1);
    form.SetClientHeight(height + PictureTop);
    if (!form.InitDirectDraw()) std::abort();
    // A fresh form's list is as designed, so the method's value is its entry's position.
    form.rSelect->SetItemIndex(static_cast<int>(TRenderMethod::DDraw));
    form.rSelectClick(nullptr);
    Application->ProcessMessages();
  }
  return form;
}

void SetBytes(benchmark::State& state, int width, int height) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * width * height * 4);
  state.counters["pixels"] = width * height;
}

// The presentation alone: the paint's DDraw branch, one blit onto the form's window and its flush.
void BM_DDrawPresent(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  TForm1& form = FormWithPictures(width, height);
  for (auto _ : state) form.FormPaint(nullptr);
}

void BM_DDrawThreeLocks(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  TForm1& form = FormWithPictures(width, height);
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetSafeDDBits(form.Surface1.Get(), form.Desc1));
    benchmark::DoNotOptimize(GetSafeDDBits(form.Surface2.Get(), form.Desc2));
    benchmark::DoNotOptimize(GetSafeDDBits(form.SurfaceBlend.Get(), form.DescBlend));
    SafeUnlockDDBits(form.Surface1.Get());
    SafeUnlockDDBits(form.Surface2.Get());
    SafeUnlockDDBits(form.SurfaceBlend.Get());
  }
}

void BM_DDrawKernel(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  TForm1& form = FormWithPictures(width, height);
  const void* a = GetSafeDDBits(form.Surface1.Get(), form.Desc1);
  const void* b = GetSafeDDBits(form.Surface2.Get(), form.Desc2);
  void* result = GetSafeDDBits(form.SurfaceBlend.Get(), form.DescBlend);
  int level = 0;
  for (auto _ : state) {
    BuildBlendTable(level = (level + 1) % 129);
    BlendSurface24(a, b, result, form.Desc1, form.Desc2, form.DescBlend);
    benchmark::ClobberMemory();
  }
  SafeUnlockDDBits(form.Surface1.Get());
  SafeUnlockDDBits(form.Surface2.Get());
  SafeUnlockDDBits(form.SurfaceBlend.Get());
  SetBytes(state, width, height);
}

// The blit alone: the form's blend surface onto a primary surface clipped to a window held in
// memory, large enough for the whole picture, so that every pixel is written.
void BM_DDrawBlt(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  TForm1& form = FormWithPictures(width, height);
  MemoryWindowSurface window(width, height + PictureTop, Display::Current().Format(), {0, 0});
  HWND handle = RegisterWindow(&window);
  InterfaceRef<IDirectDrawSurface> primary;
  InterfaceRef<IDirectDrawClipper> clipper;
  DDSURFACEDESC request{};
  request.dwSize = sizeof(DDSURFACEDESC);
  request.dwFlags = DDSD_CAPS;
  request.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (FAILED(form.DDraw2->CreateSurface(&request, primary.Receive(), nullptr)) ||
      FAILED(form.DDraw2->CreateClipper(0, clipper.Receive(), nullptr)) ||
      FAILED(clipper->SetHWnd(0, handle)) || FAILED(primary->SetClipper(clipper.Get()))) {
    std::abort();
  }
  RECT source{0, 0, width, height};
  RECT dest{0, PictureTop, width, PictureTop + height};
  DDBLTFX effects{};
  effects.dwSize = sizeof(DDBLTFX);
  for (auto _ : state) {
    primary->Blt(&dest, form.SurfaceBlend.Get(), &source, DDBLT_WAIT, &effects);
    window.ClearFlushes();
    benchmark::ClobberMemory();
  }
  primary.Clear();
  clipper.Clear();
  UnregisterWindow(handle);
  SetBytes(state, width, height);
}

// What the blit is measured against: memcpy of the bytes it writes, row by row at both pitches.
void BM_MemcpyOfBltBytes(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  const std::size_t sourcePitch = (rowBytes + 15) / 16 * 16 + 16;
  std::vector<BYTE> source(sourcePitch * height, 7);
  std::vector<BYTE> target(rowBytes * height);
  for (auto _ : state) {
    for (int y = 0; y < height; ++y) {
      std::memcpy(target.data() + y * rowBytes, source.data() + y * sourcePitch, rowBytes);
    }
    benchmark::ClobberMemory();
  }
  SetBytes(state, width, height);
}

// The form window's flush of the rectangle a frame's blit writes (clipped to the client area).
void BM_WindowFlush(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  TForm1& form = FormWithPictures(width, height);
  const RECT rect{0, PictureTop, width, PictureTop + height};
  for (auto _ : state) form.Surface().Flush(rect);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_DDrawPresent)->Apply(Sizes);
BENCHMARK(BM_DDrawThreeLocks)->Apply(Sizes);
BENCHMARK(BM_DDrawKernel)->Apply(Sizes);
BENCHMARK(BM_DDrawBlt)->Apply(Sizes);
BENCHMARK(BM_MemcpyOfBltBytes)->Apply(Sizes);
BENCHMARK(BM_WindowFlush)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Headless.reset();
  return 0;
}
