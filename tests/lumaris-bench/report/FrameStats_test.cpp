// The blend's share of a run's frames: a few frames or kernel timings slowed by other work on the
// machine must not move it, it is never above the whole frame, and a run without kernel timings
// has none.
#include "FrameStats.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

TEST(FrameStats, TheBlendShareResistsBurstsAndStaysWithinTheFrame) {
  const ShareCase cases[] = {
      {"steady", {100, 100, 100, 100}, {50, 50, 50, 50}, 0.5},
      {"a few frames slowed",
       {100, 100, 100, 100, 100, 40000, 40000},
       {50, 50, 50, 50, 50, 50, 50},
       0.5},
      {"a few kernel timings slowed", {100, 100, 100, 100, 100}, {50, 50, 50, 9000, 9000}, 0.5},
      {"no kernel timings", {100, 100}, {}, -1},
      {"kernels timed slower than their frames", {100, 100, 100}, {120, 130, 90}, 1},
      {"each frame's own share", {100, 200, 400}, {50, 50, 50}, 0.25},
  };
  for (const ShareCase& c : cases) {
    EXPECT_DOUBLE_EQ(StatsOf(RunOf(c.Frames, c.Kernels)).BlendShare, c.Share) << c.Name;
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

// The frame against the floor of the same run: the median frame over the median floor pass.
TEST(FrameStats, TheFrameOverTheFloor) {
  FadeRun run = RunOf({100, 120, 80}, {});
  EXPECT_DOUBLE_EQ(StatsOf(run).FloorMicros, -1) << "not measured";
  EXPECT_DOUBLE_EQ(StatsOf(run).FrameOverFloor, -1) << "not measured";
  run.FloorMicros = {20, 25, 900};
  EXPECT_DOUBLE_EQ(StatsOf(run).FloorMicros, 25);
  EXPECT_DOUBLE_EQ(StatsOf(run).FrameOverFloor, 4);
}

// The ratios between the methods' median frames, from the fastest; µs and × only where the
// locale's characters are UTF-8.
TEST(FrameStats, RatiosBetweenTheMethods) {
  FadeRun pixel = RunOf({2100, 2100}, {});
  pixel.Method = "Pixel";
  FadeRun dibits = RunOf({120, 120}, {});
  dibits.Method = "DIBits";
  FadeRun ddraw = RunOf({100, 100}, {});
  ddraw.Method = "DDraw";
  FadeRun missing;
  missing.Method = "DDraw";
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_STREQ(MicroUnit(), "\u00b5s");
  EXPECT_EQ(RatioLine({pixel, dibits, ddraw}),
            "median frames: DDraw 21.0\u00d7 faster than Pixel, 1.20\u00d7 DIBits");
  EXPECT_EQ(RatioLine({pixel, missing}), "");
  setenv("LC_ALL", "C", 1);
  EXPECT_STREQ(MicroUnit(), "us");
  EXPECT_EQ(RatioLine({ddraw, pixel}), "median frames: DDraw 21.0x faster than Pixel");
  unsetenv("LC_ALL");
  EXPECT_EQ(ShownWidth("\u00b1"
                       "12 \u00b5s"),
            6u);
}

}  // namespace
