// Each kernel at three picture sizes, reported as output bytes per nanosecond and as a share of
// memcpy's speed for the same number of bytes, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "BlendDIB24.h"
#include "BlendSurface16.h"
#include "BlendSurface24.h"
#include "BlendTable.h"

namespace {

// The generator is seeded by the caller, so a given seed and size give the same bytes in every
// run, and the two source pictures (seeds 1 and 2) differ from each other.
std::vector<BYTE> Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<BYTE> bytes(size);
  for (BYTE& b : bytes) b = static_cast<BYTE>(random());
  return bytes;
}

// Best memcpy throughput over a few rounds, in bytes per nanosecond, remembered per size.
double MemcpyBytesPerNs(std::size_t size) {
  static std::map<std::size_t, double> measured;
  // A size is measured once per process and then looked up, so all benchmarks with the same output
  // size are compared with the same figure.
  if (auto found = measured.find(size); found != measured.end()) return found->second;
  const std::vector<BYTE> source = Noise(size, 9);
  std::vector<BYTE> target(size);
  double best = 0;
  for (int round = 0; round < 7; ++round) {
    // Each round copies about 64 MiB whatever the size, and at least one block: 921,600 bytes (640
    // x 480 x 3) give 67,108,864 / 921,600 = 72 copies. The size must not be zero, since it is the
    // divisor.
    const int copies = static_cast<int>(std::max<std::size_t>(1, (64u << 20) / size));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; ++i) {
      std::memcpy(target.data(), source.data(), size);
      benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    // Interruptions can only lengthen a round, so the highest rate is the one nearest to
    // undisturbed copying.
    best = std::max(best, static_cast<double>(size) * copies / took.count());
  }
  return measured[size] = best;
}

// Times the loop itself so that the counters are plain bytes per nanosecond.
class Throughput {
 public:
  // The clock starts in the constructor, so the object has to be made last, after the buffers, the
  // blend table and the memcpy measurement, and directly before the loop.
  explicit Throughput(std::size_t outputBytes)
      : OutputBytes(outputBytes), Start(std::chrono::steady_clock::now()) {}

  void Report(benchmark::State& state) const {
    // The elapsed time is taken before anything else, so the memcpy lookups below can't add to it.
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - Start;
    // The iteration count is final only once the loop has ended, so Report must come after it.
    const double total = static_cast<double>(OutputBytes) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(total));
    const double rate = total / took.count();
    state.counters["bytes_per_ns"] = rate;
    state.counters["memcpy_bytes_per_ns"] = MemcpyBytesPerNs(OutputBytes);
    state.counters["vs_memcpy"] = rate / MemcpyBytesPerNs(OutputBytes);
  }

 private:
  std::size_t OutputBytes;
  std::chrono::steady_clock::time_point Start;
};

DDSURFACEDESC Desc(DWORD width, DWORD height, DWORD bits, DWORD red, DWORD green, DWORD blue) {
  // Fields not assigned below, dwFlags among them, stay zero.
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof desc;
  desc.dwWidth = width;
  desc.dwHeight = height;
  desc.lPitch = static_cast<LONG>(width * (bits + 7) / 8);
  desc.ddpfPixelFormat.dwRGBBitCount = bits;
  desc.ddpfPixelFormat.dwRBitMask = red;
  desc.ddpfPixelFormat.dwGBitMask = green;
  desc.ddpfPixelFormat.dwBBitMask = blue;
  return desc;
}

void BM_BlendDIB24(benchmark::State& state) {
  const auto width = static_cast<std::int32_t>(state.range(0));
  const auto height = static_cast<std::int32_t>(state.range(1));
  // DIB rows are padded to a multiple of 4 bytes: a width of 321 would give 963 and so 964. The
  // widths used here already give multiples of 4, so no padding arises.
  const std::size_t size = static_cast<std::size_t>((3 * width + 3) / 4 * 4) * height;
  const std::vector<BYTE> a = Noise(size, 1), b = Noise(size, 2);
  std::vector<BYTE> result(size);
  // The kernels take no level argument; they work from the table built here, which must therefore
  // come first. Level 64 of 128 is the even mix, and building it outside the loop keeps its cost
  // out of the figures.
  BuildBlendTable(64);
  MemcpyBytesPerNs(size);
  const Throughput throughput(size);
  for (auto _ : state) {
    BlendDIB24(width, height, a.data(), b.data(), result.data());
    benchmark::ClobberMemory();
  }
  throughput.Report(state);
}

template <DWORD Bits>
void BM_BlendSurface(benchmark::State& state) {
  const auto width = static_cast<DWORD>(state.range(0));
  const auto height = static_cast<DWORD>(state.range(1));
  // The 16-bit case uses the 5-6-5 masks; 24 and 32 bits share masks of one byte per channel.
  const DDSURFACEDESC desc = Bits == 16 ? Desc(width, height, 16, 0xF800, 0x07E0, 0x001F)
                                        : Desc(width, height, Bits, 0xFF0000, 0xFF00, 0xFF);
  const std::size_t size = static_cast<std::size_t>(desc.lPitch) * height;
  const std::vector<BYTE> a = Noise(size, 1), b = Noise(size, 2);
  std::vector<BYTE> result(size);
  BuildBlendTable(64);
  MemcpyBytesPerNs(size);
  const Throughput throughput(size);
  for (auto _ : state) {
    if constexpr (Bits == 16) {
      BlendSurface16(a.data(), b.data(), result.data(), desc, desc, desc);
    } else {
      // One kernel serves both 24 and 32 bits and can tell them apart only by the descriptors.
      BlendSurface24(a.data(), b.data(), result.data(), desc, desc, desc);
    }
    benchmark::ClobberMemory();
  }
  throughput.Report(state);
}

void BM_Memcpy(benchmark::State& state) {
  // The third argument is the number of bytes per pixel.
  const auto size = static_cast<std::size_t>(state.range(0) * state.range(1) * state.range(2));
  const std::vector<BYTE> source = Noise(size, 3);
  std::vector<BYTE> target(size);
  // Here memcpy is compared with its own best round, so vs_memcpy should come out near 1; its
  // distance from 1 shows the noise in the other ratios.
  MemcpyBytesPerNs(size);
  const Throughput throughput(size);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), size);
    benchmark::ClobberMemory();
  }
  throughput.Report(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const auto& size : {std::pair{320, 240}, {640, 480}, {1920, 1080}})
    b->Args({size.first, size.second});
  b->Unit(benchmark::kMicrosecond);
}

void MemcpySizes(benchmark::internal::Benchmark* b) {
  // These are the pixel sizes of the 16-, 24- and 32-bit kernels.
  for (int bytes : {2, 3, 4}) {
    for (const auto& size : {std::pair{320, 240}, {640, 480}, {1920, 1080}})
      b->Args({size.first, size.second, bytes});
  }
  b->Unit(benchmark::kMicrosecond)->ArgNames({"w", "h", "bytes"});
}

}  // namespace

BENCHMARK(BM_BlendDIB24)->Apply(Sizes);
BENCHMARK(BM_BlendSurface<24>)->Apply(Sizes);
BENCHMARK(BM_BlendSurface<32>)->Apply(Sizes);
BENCHMARK(BM_BlendSurface<16>)->Apply(Sizes);
BENCHMARK(BM_Memcpy)->Apply(MemcpySizes);

BENCHMARK_MAIN();
