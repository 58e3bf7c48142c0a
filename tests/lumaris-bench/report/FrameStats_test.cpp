// The kernel's share of a run's frames: a few frames or kernel timings slowed by other work on the
// machine must not move it, and a run without kernel timings has none.
#include "FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

FadeRun RunOf(std::vector<double> frames, std::vector<double> kernels) {
  FadeRun run;
  run.Available = true;
  run.Levels.assign(frames.size(), 64);
  run.FrameMicros = std::move(frames);
  run.KernelMicros = std::move(kernels);
  return run;
}

struct ShareCase {
  const char* Name;
  std::vector<double> Frames;
  std::vector<double> Kernels;
  double Share;
};

TEST(FrameStats, TheKernelShareResistsBursts) {
  const ShareCase cases[] = {
      {"steady", {100, 100, 100, 100}, {50, 50, 50, 50}, 0.5},
      {"a few frames slowed",
       {100, 100, 100, 100, 100, 40000, 40000},
       {50, 50, 50, 50, 50, 50, 50},
       0.5},
      {"a few kernel timings slowed", {100, 100, 100, 100, 100}, {50, 50, 50, 9000, 9000}, 0.5},
      {"no kernel timings", {100, 100}, {}, -1},
  };
  for (const ShareCase& c : cases) {
    EXPECT_DOUBLE_EQ(StatsOf(RunOf(c.Frames, c.Kernels)).KernelShare, c.Share) << c.Name;
  }
}

// Mean and sample standard deviation, as hyperfine and Google Benchmark give them (over n - 1);
// one frame has no spread.
TEST(FrameStats, MeanAndSampleStandardDeviation) {
  const struct {
    std::vector<double> Frames;
    double Mean;
    double Stddev;
  } cases[] = {
      {{100}, 100, -1},
      {{100, 100, 100}, 100, 0},
      {{2, 4, 4, 4, 5, 5, 7, 9}, 5, 2.1380899352993950},
      {{1, 3}, 2, 1.4142135623730951},
  };
  for (const auto& c : cases) {
    const FrameStats stats = StatsOf(RunOf(c.Frames, {}));
    EXPECT_DOUBLE_EQ(stats.MeanMicros, c.Mean) << c.Frames.size() << " frames";
    EXPECT_DOUBLE_EQ(stats.StddevMicros, c.Stddev) << c.Frames.size() << " frames";
  }
}

}  // namespace
