// Every row conversion of the blits, over a whole picture of the program's size and of a large
// screen, beside memcpy of the bytes it writes (and memcpy alone, as the floor).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "BesideMemcpy.h"
#include "FastRows.h"

namespace {

struct Conversion {
  const char* Name;
  FastRow (*Chooser)(RowKernel);
  int SourceBytes;
  int DestBytes;
};

const Conversion Conversions[] = {
    {"24_to_32", Bgr24ToBgrx32Row, 3, 4},   {"32_to_24", Bgrx32ToBgr24Row, 4, 3},
    {"24_to_565", Bgr24To565Row, 3, 2},     {"24_to_555", Bgr24To555Row, 3, 2},
    {"32_to_565", Bgrx32To565Row, 4, 2},    {"32_to_555", Bgrx32To555Row, 4, 2},
    {"565_to_32", Rgb565ToBgrx32Row, 2, 4}, {"555_to_32", Rgb555ToBgrx32Row, 2, 4},
};

// Rows are padded to 4 bytes, as in bitmaps and surfaces.
std::size_t Pitch(int width, int bytes) {
  return (static_cast<std::size_t>(width) * bytes + 3) / 4 * 4;
}

void Convert(benchmark::State& state, const Conversion& c, FastRow row) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::size_t from = Pitch(width, c.SourceBytes);
  const std::size_t to = Pitch(width, c.DestBytes);
  std::vector<BYTE> source(from * height);
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<BYTE>(i * 7 + i / from);
  std::vector<BYTE> dest(to * height);
  RunBesideMemcpy(state, static_cast<std::size_t>(width) * c.DestBytes * height, [&] {
    for (int y = 0; y < height; ++y) row(source.data() + y * from, dest.data() + y * to, width);
    benchmark::DoNotOptimize(dest.data());
  });
}

// memcpy of a 32-bit picture's bytes, timed beside itself: the ratio's floor, about 1.
void Memcpy(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * state.range(1) * 4;
  std::vector<BYTE> source(bytes, 0x33), dest(bytes);
  RunBesideMemcpy(state, bytes, [&] {
    std::memcpy(dest.data(), source.data(), bytes);
    benchmark::DoNotOptimize(dest.data());
  });
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({320, 300})->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// The kernel the blits choose has the conversion's name alone; the others the processor can run
// follow with their kind, so that the choice can be checked on the machine at hand.
const bool Registered = [] {
  benchmark::RegisterBenchmark("BM_RowMemcpy32", Memcpy)->Apply(Sizes);
  for (const Conversion& c : Conversions) {
    const FastRow best = c.Chooser(RowKernel::Best);
    const auto add = [&c](const std::string& name, FastRow row) {
      benchmark::RegisterBenchmark(name.c_str(), [&c, row](benchmark::State& state) {
        Convert(state, c, row);
      })->Apply(Sizes);
    };
    add(std::string("BM_Row_") + c.Name, best);
    for (const RowKernel kind : EachRowKernel) {
      const FastRow row = c.Chooser(kind);
      if (row && row != best) add(std::string("BM_Row_") + c.Name + "_" + RowKernelName(kind), row);
    }
  }
  return true;
}();

}  // namespace
