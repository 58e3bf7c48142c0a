// The widening a depth-30 screen needs for each flushed rectangle, at the window's picture sizes,
// beside memcpy of the same rows: what the widening costs above the copy it replaces.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "TenBitPixels.h"

namespace {

struct Picture {
  Picture(int width, int height) : Width(width), Height(height), Bytes(4u * width * height) {
    std::mt19937 random(5);
    for (std::uint8_t& b : Source) b = static_cast<std::uint8_t>(random());
  }
  SurfaceView View() { return {Source.data(), Width, Height, 4 * Width, PixelFormat::Rgb32()}; }

  int Width, Height;
  std::size_t Bytes;
  std::vector<std::uint8_t> Source = std::vector<std::uint8_t>(Bytes);
  std::vector<std::uint8_t> Dest = std::vector<std::uint8_t>(Bytes);
};

// Each kernel the processor runs, so that one run shows what the wider ones gain.
void Widen(benchmark::State& state, WidenKernel kernel) {
  if (!CanWidenWith(kernel)) {
    state.SkipWithError("the processor can't run this kernel");
    return;
  }
  Picture picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const TenBitLayout layout;  // red on top, as the X server's depth 30 and Qt's RGB30 lay it out
  for (auto _ : state) {
    WidenRect(picture.View(), 0, 0, picture.Width, picture.Height, layout, picture.Dest.data(),
              4 * picture.Width, kernel);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(picture.Bytes * state.iterations()));
}

void Copy(benchmark::State& state) {
  Picture picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    std::memcpy(picture.Dest.data(), picture.Source.data(), picture.Bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(picture.Bytes * state.iterations()));
}

void Sizes(benchmark::internal::Benchmark* family) {
  // 325 columns, the width lumaris-fade gives its pictures, leave every kernel a tail.
  family->Args({320, 300})->Args({325, 300})->Args({640, 480})->Args({1024, 768});
}

}  // namespace

BENCHMARK_CAPTURE(Widen, avx512, WidenKernel::Avx512)->Apply(Sizes);
BENCHMARK_CAPTURE(Widen, avx2, WidenKernel::Avx2)->Apply(Sizes);
BENCHMARK_CAPTURE(Widen, sse2, WidenKernel::Sse2)->Apply(Sizes);
BENCHMARK_CAPTURE(Widen, plain, WidenKernel::Plain)->Apply(Sizes);
BENCHMARK(Copy)->Apply(Sizes);
BENCHMARK_MAIN();
