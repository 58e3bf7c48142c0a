#include "BesideMemcpy.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The copy's target starts this far into its buffer: glibc's memcpy on these processors slows
// down tenfold when source and target lie a whole number of pages apart, which would flatter
// every ratio.
constexpr std::size_t Stagger = 2112;

}  // namespace

void RunBesideMemcpy(benchmark::State& state, std::size_t bytes,
                     const std::function<void()>& call) {
  std::vector<unsigned char> from(bytes + Stagger, 0x5A);
  std::vector<unsigned char> to(bytes + Stagger);
  double callSeconds = 0;
  double copySeconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    call();
    const auto middle = Clock::now();
    std::memcpy(to.data() + Stagger, from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    const auto end = Clock::now();
    const double callTime = std::chrono::duration<double>(middle - start).count();
    callSeconds += callTime;
    copySeconds += std::chrono::duration<double>(end - middle).count();
    state.SetIterationTime(callTime);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["memcpy_us"] = benchmark::Counter(copySeconds * 1e6 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(copySeconds > 0 ? callSeconds / copySeconds : 0);
}
