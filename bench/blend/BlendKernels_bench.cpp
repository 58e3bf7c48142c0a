// Each kernel of each kind the processor runs, at the program's picture size and three screen
// sizes, beside the memory floor (a pass that reads two frames and writes one of the same size),
// timed iteration by iteration in the same loop so that both see the same load of a shared
// machine. Next to them, what Qt's QPainter opacity, pixman's OVER and the exact rule as a plain
// loop compiled for this processor take for the same frames. The counter "x_floor" is the time
// over the floor's, "floor_us" the floor's time per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BlendDIB24.h"
#include "BlendKernel.h"
#include "BlendSurface16.h"
#include "BlendSurface24.h"
#include "BlendTable.h"
#include "NativeLoops.h"
#include "Peers.h"

namespace {

// Half of the 128 the plain rule divides by, so each result lies midway between the two pictures'
// bytes.
constexpr int Level = 64;

// The fixed seed gives every run the same bytes, so timings compare on equal data.
std::vector<BYTE> Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<BYTE> bytes(size);
  for (BYTE& b : bytes) b = static_cast<BYTE>(random());
  return bytes;
}

// Three frames of `bits` per pixel, rows padded to 32-bit words as surfaces and DIBs are.
struct Frames {
  // The pitch rounds a row up to whole words: 5 pixels of 24 bits take 15 bytes, and (15 + 3) / 4
  // * 4 = 16. Bytes counts that padding too, so a pass over Bytes touches it.
  Frames(benchmark::State& state, int bits)
      : Width(static_cast<int>(state.range(0))),
        Height(static_cast<int>(state.range(1))),
        Bits(bits),
        Pitch((Width * bits / 8 + 3) / 4 * 4),
        Bytes(static_cast<std::size_t>(Pitch) * Height),
        A(Noise(Bytes, 1)),
        B(Noise(Bytes, 2)),
        Result(Bytes),
        FloorResult(Bytes) {}
  DDSURFACEDESC Desc() const {
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwWidth = static_cast<DWORD>(Width);
    desc.dwHeight = static_cast<DWORD>(Height);
    desc.lPitch = Pitch;
    desc.ddpfPixelFormat.dwRGBBitCount = static_cast<DWORD>(Bits);
    desc.ddpfPixelFormat.dwRBitMask = Bits == 16 ? 0xF800 : 0xFF0000;
    desc.ddpfPixelFormat.dwGBitMask = Bits == 16 ? 0x07E0 : 0xFF00;
    desc.ddpfPixelFormat.dwBBitMask = Bits == 16 ? 0x001F : 0xFF;
    return desc;
  }
  // Members are initialised in this order: Pitch needs Width and Bits, Bytes needs Pitch, and the
  // vectors need Bytes, so reordering them would read unset values.
  int Width, Height, Bits, Pitch;
  std::size_t Bytes;
  std::vector<BYTE> A, B, Result, FloorResult;
};

// Only the frame's time is reported as the iteration's; the floor's is summed apart for the
// counters. Benchmarks that call this must therefore be registered with UseManualTime, as Sizes
// does.
void RunBesideFloor(benchmark::State& state, Frames& f, const std::function<void()>& frame) {
  using Clock = std::chrono::steady_clock;
  double frames = 0, floors = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    // Makes the compiler finish the frame's writes to memory before the clock is read.
    benchmark::ClobberMemory();
    const auto middle = Clock::now();
    FloorPass(f.A.data(), f.B.data(), f.FloorResult.data(), f.Bytes);
    benchmark::ClobberMemory();
    const auto end = Clock::now();
    const double took = std::chrono::duration<double>(middle - start).count();
    state.SetIterationTime(took);
    frames += took;
    floors += std::chrono::duration<double>(end - middle).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_us"] = floors / n * 1e6;
  // A ratio of totals, not a mean of ratios: frames of 2 and 4 ms beside floors of 1 and 3 ms give
  // 6 / 4 = 1.5.
  state.counters["x_floor"] = frames / floors;
  state.counters["fps"] = n / frames;
  state.SetBytesProcessed(static_cast<std::int64_t>(f.Bytes * state.iterations()));
}

enum class Kernel { DDraw32, DDraw24, DIBits24, DDraw16 };

void BlendFrames(benchmark::State& state, Kernel kernel, BlendKernel kind) {
  if (!CanBlendWith(kind)) {
    state.SkipWithError("the processor can't run this kind");
    return;
  }
  const int bits = kernel == Kernel::DDraw32 ? 32 : kernel == Kernel::DDraw16 ? 16 : 24;
  Frames f(state, bits);
  const DDSURFACEDESC desc = f.Desc();
  // The kernel calls take no level, so the table must be built for it first; doing so outside the
  // loop keeps its cost out of the times.
  BuildBlendTable(Level);
  RunBesideFloor(state, f, [&] {
    switch (kernel) {
      case Kernel::DDraw32:
      case Kernel::DDraw24:
        BlendSurface24(f.A.data(), f.B.data(), f.Result.data(), desc, desc, desc, kind);
        break;
      case Kernel::DIBits24:
        BlendDIB24(f.Width, f.Height, f.A.data(), f.B.data(), f.Result.data(), kind);
        break;
      case Kernel::DDraw16:
        BlendSurface16(f.A.data(), f.B.data(), f.Result.data(), desc, desc, desc, kind);
        break;
    }
  });
}

// Times the floor beside itself, so x_floor should come out near 1; a value far from it shows
// noise in the measurement.
void Floor(benchmark::State& state, int bits) {
  Frames f(state, bits);
  RunBesideFloor(state, f, [&] { FloorPass(f.A.data(), f.B.data(), f.Result.data(), f.Bytes); });
}

void PlainRule(benchmark::State& state, int bits) {
  Frames f(state, bits);
  RunBesideFloor(state, f,
                 [&] { PlainRuleLoop(f.A.data(), f.B.data(), f.Result.data(), f.Bytes, Level); });
}

using PeerMaker = std::unique_ptr<PeerBlend> (*)(int, int, int, int, const std::uint8_t*,
                                                 const std::uint8_t*, std::uint8_t*);

// The peer is made before the loop, so its setup isn't timed. It borrows the buffers of f, which
// is declared first and so is destroyed last.
void Peer(benchmark::State& state, PeerMaker make, int bits) {
  Frames f(state, bits);
  const auto peer = make(f.Width, f.Height, bits, f.Pitch, f.A.data(), f.B.data(), f.Result.data());
  RunBesideFloor(state, f, [&] { peer->Frame(Level); });
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const auto& [w, h] : {std::pair{320, 300}, {640, 480}, {1280, 960}, {1920, 1080}})
    b->Args({w, h});
  b->ArgNames({"w", "h"})->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// Initialising this constant runs the registration before main, in time for BENCHMARK_MAIN to find
// the entries.
const bool Registered = [] {
  const std::pair<const char*, Kernel> kernels[] = {{"DDraw32", Kernel::DDraw32},
                                                    {"DDraw24", Kernel::DDraw24},
                                                    {"DIBits24", Kernel::DIBits24},
                                                    {"DDraw16", Kernel::DDraw16}};
  for (const auto& [name, kernel] : kernels) {
    for (BlendKernel kind : EachBlendKernel) {
      if (!CanBlendWith(kind)) continue;
      // Copied because a lambda can't capture a structured binding before C++20. The capture is by
      // value since the benchmark runs after this loop has ended.
      const Kernel k = kernel;
      benchmark::RegisterBenchmark(
          (std::string("BM_") + name + "/" + BlendKernelName(kind)).c_str(),
          [k, kind](benchmark::State& state) { BlendFrames(state, k, kind); })
          ->Apply(Sizes);
    }
  }
  // No 16-bit case: the plain rule treats each byte as a whole channel, and the peers take 24 or
  // 32 bits.
  for (int bits : {32, 24}) {
    const std::string depth = std::to_string(bits);
    benchmark::RegisterBenchmark(("BM_Floor" + depth).c_str(), Floor, bits)->Apply(Sizes);
    benchmark::RegisterBenchmark(("BM_PlainRuleNative" + depth).c_str(), PlainRule, bits)
        ->Apply(Sizes);
    benchmark::RegisterBenchmark(("BM_QtOpacity" + depth).c_str(), Peer, QtOpacityBlend, bits)
        ->Apply(Sizes);
#if defined(LUMARIS_HAVE_PIXMAN)
    benchmark::RegisterBenchmark(("BM_PixmanOver" + depth).c_str(), Peer, PixmanOverBlend, bits)
        ->Apply(Sizes);
#endif
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
