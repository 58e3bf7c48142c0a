#pragma once
// Times a call against memcpy of the bytes it writes, iteration by iteration, in the same loop so
// that both see the same load of a shared machine. The counter "ratio" is the call's time over
// memcpy's, "memcpy_us" memcpy's time per iteration.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>

void RunBesideMemcpy(benchmark::State& state, std::size_t bytes, const std::function<void()>& call);
