// One frame of the "Pixel" and "DIBits" methods on the real form, offscreen, with pictures made
// in memory, and the DIB kernel alone on buffers of the same size; each frame reports the share
// of its time that the blend kernel takes (kernel_share).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BlendDIB24.h"
#include "BlendTable.h"
#include "Display.h"
#include "Gdi.h"
#include "HeadlessForm.h"
#include "LumarisU.h"
#include "MessageSink.h"
#include "TApplication.h"

namespace {

using Clock = std::chrono::steady_clock;

// Valid only while main's HeadlessForm lives: its constructor creates Form1 and its destructor
// destroys the forms.
TForm1& Form() {
  return *Form1;
}

// Replaces the form's three bitmaps, so each benchmark run starts from the same content. The seeds
// 3 and 7 make the two sources differ, and PicBlend is assigned from Pic1 so that the result has
// the sources' size.
void UsePictures(TForm1& form, int width, int height) {
  form.Pic1 = MakePicture(width, height, 3);
  form.Pic2 = MakePicture(width, height, 7);
  form.PicBlend = std::make_unique<TBitmap>();
  form.PicBlend->Assign(*form.Pic1);
}

// Seconds per call of the table build and BlendDIB24 over three blocks of the DIB row layout.
double KernelSeconds(int width, int height) {
  const std::size_t size = static_cast<std::size_t>(DibRowLength(width, 24)) * height;
  std::vector<BYTE> a(size, 10), b(size, 200), result(size);
  constexpr int calls = 100;
  const auto start = Clock::now();
  for (int call = 0; call < calls; ++call) {
    // With 100 calls the level runs from 1 to 100, a new table each time, as each frame in Frame
    // has a new level.
    BuildBlendTable(call % 128 + 1);
    BlendDIB24(width, height, a.data(), b.data(), result.data());
    benchmark::DoNotOptimize(result.data());
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / calls;
}

// The render method comes in as a member pointer, so both frame benchmarks share the same
// pictures, levels and timing.
void Frame(benchmark::State& state, void (TForm1::*render)()) {
  TForm1& form = Form();
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  UsePictures(form, width, height);
  int level = 1;
  double frameSeconds = 0;
  for (auto _ : state) {
    form.FadeLevel = level;
    // Cycles through 1 to 128 and never gives 0: 127 becomes 128, and 128 % 128 + 1 becomes 1.
    level = level % 128 + 1;
    const auto start = Clock::now();
    (form.*render)();
    // Only the render call lies between the two clock readings, so the level's update is not part
    // of the frame time.
    frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double perFrame = frameSeconds / static_cast<double>(state.iterations());
  // The kernel is timed separately, after the loop and on buffers of its own, so the share is an
  // estimate: 0.5 ms of kernel in a 2 ms frame gives 0.25.
  state.counters["kernel_share"] = KernelSeconds(width, height) / perFrame;
  // The items are pixels. The 64-bit iteration count comes first, so the whole product is computed
  // in 64 bits.
  state.SetItemsProcessed(state.iterations() * width * height);
}

void PixelFrame(benchmark::State& state) {
  Frame(state, &TForm1::RenderPixel);
}
void DIBitsFrame(benchmark::State& state) {
  Frame(state, &TForm1::RenderDIBits);
}

void KernelAlone(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::size_t size = static_cast<std::size_t>(DibRowLength(width, 24)) * height;
  std::vector<BYTE> a(size, 10), b(size, 200), result(size);
  int level = 1;
  for (auto _ : state) {
    // The table build is timed along with the kernel, as in KernelSeconds, because a new level
    // needs a new table.
    BuildBlendTable(level);
    level = level % 128 + 1;
    BlendDIB24(width, height, a.data(), b.data(), result.data());
    benchmark::DoNotOptimize(result.data());
  }
  state.SetItemsProcessed(state.iterations() * width * height);
}

BENCHMARK(PixelFrame)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);
BENCHMARK(DIBitsFrame)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);
BENCHMARK(KernelAlone)->Args({320, 240})->Args({640, 480})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Made before any benchmark runs, since they all reach the form through Form1, and destroyed
  // when main returns. The form is created but not shown.
  HeadlessForm form(PixelFormat::Rgb32(), 1024, 768, false);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
