/*
 * Reduces the raw samples of each run to summary figures and prints them as text tables. StatsOf
 * gathers the figures of one run, and the printing functions compute them afresh from the runs,
 * keeping no state between calls. Figures that could not be measured stay at zero or at a negative
 * marker, which is tested before a kernel share is formatted.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

// Takes its own copy because the selection below reorders the values, while callers rely on
// FrameMicros staying in step with Levels.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  const double upper = *middle;
  // With an even count, the selection leaves the upper middle value in place and nothing larger
  // before it, so the largest of the front part is the lower one. For 4, 1, 3, 2 these are 3 and
  // 2, giving 2.5.
  const double lower = *std::max_element(values.begin(), middle);
  return (lower + upper) / 2;
}

double SampleStddev(const std::vector<double>& values) {
  if (values.size() < 2) return -1;
  const double n = static_cast<double>(values.size());
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
  double squares = 0;
  for (const double value : values) squares += (value - mean) * (value - mean);
  // For 2, 4 and 6 the mean is 4 and the squares sum to 8; divided by 2 that is 4, so the result
  // is 2.
  return std::sqrt(squares / (n - 1));
}

FrameStats StatsOf(const FadeRun& run) {
  FrameStats stats;
  stats.Frames = static_cast<int>(run.FrameMicros.size());
  // Without frames the extremes below would be read through end iterators and the mean divided by
  // zero.
  if (stats.Frames == 0) return stats;
  const auto [low, high] = std::minmax_element(run.FrameMicros.begin(), run.FrameMicros.end());
  stats.MinMicros = *low;
  stats.MaxMicros = *high;
  stats.MedianMicros = Median(run.FrameMicros);
  stats.MeanMicros =
      std::accumulate(run.FrameMicros.begin(), run.FrameMicros.end(), 0.0) / stats.Frames;
  stats.StddevMicros = SampleStddev(run.FrameMicros);
  stats.PresentDoneMicros = Median(run.PresentDoneMicros);
  // Frames per second count the whole step of the animation, the scroll bar's redraw included.
  const double fades = std::accumulate(run.FadeMicros.begin(), run.FadeMicros.end(), 0.0);
  // Fade times are in microseconds: 256 frames over 4,000,000 give 64 frames per second.
  stats.Fps = fades > 0 ? stats.Frames / (fades / 1e6) : 0;
  // Assumes that the fades have equally many frames. With 256 frames in two fades, each counts as
  // 128, so a fade of 1.6 seconds gives 80 frames per second. The lower bound of 1 avoids dividing
  // by zero when no fade was timed.
  const int perFade =
      stats.Frames / static_cast<int>(std::max<std::size_t>(1, run.FadeMicros.size()));
  for (const double fade : run.FadeMicros) {
    if (fade > 0) stats.BestFps = std::max(stats.BestFps, perFade / (fade / 1e6));
  }
  if (run.Pixels > 0) stats.NanosPerPixel = stats.MedianMicros * 1000 / run.Pixels;
  if (run.Cpu.UiSeconds > 0) stats.OtherCpuShare = run.Cpu.OtherSeconds / run.Cpu.UiSeconds;
  // Medians over medians, as the table shows the frame: a burst of other work on the machine
  // while some of the kernels or frames were timed moves neither, where it moved a sum.
  if (!run.KernelMicros.empty() && stats.MedianMicros > 0)
    stats.KernelShare = Median(run.KernelMicros) / stats.MedianMicros;
  return stats;
}

std::map<int, double> MedianByLevel(const FadeRun& run) {
  std::map<int, std::vector<double>> byLevel;
  // Levels runs parallel to FrameMicros and must be at least as long. Repeated fades add further
  // samples to the same level.
  for (std::size_t i = 0; i < run.FrameMicros.size(); ++i) {
    byLevel[run.Levels[i]].push_back(run.FrameMicros[i]);
  }
  std::map<int, double> medians;
  for (auto& [level, times] : byLevel) medians[level] = Median(times);
  return medians;
}

void PrintTable(const std::vector<FadeRun>& runs) {
  std::printf("%-7s %7s %10s %10s %10s %10s %9s %9s %13s %10s %10s\n", "method", "frames", "min_us",
              "median_us", "max_us", "ns_per_px", "fps", "best_fps", "kernel_share", "other_cpu",
              "done_us");
  for (const FadeRun& run : runs) {
    if (!run.Available) {
      std::printf("%-7s no frame: %s\n", run.Method.c_str(), run.Unmeasured.c_str());
      continue;
    }
    const FrameStats s = StatsOf(run);
    char share[16] = "n/a";
    if (s.KernelShare >= 0) std::snprintf(share, sizeof share, "%.1f%%", 100 * s.KernelShare);
    std::printf("%-7s %7d %10.0f %10.0f %10.0f %10.2f %9.1f %9.1f %13s %9.2f%% %10.0f\n",
                run.Method.c_str(), s.Frames, s.MinMicros, s.MedianMicros, s.MaxMicros,
                s.NanosPerPixel, s.Fps, s.BestFps, share, 100 * s.OtherCpuShare,
                s.PresentDoneMicros);
  }
  for (const FadeRun& run : runs) {
    const FrameStats s = StatsOf(run);
    // A run without frames keeps its share at -1 and so gets no message here.
    if (s.KernelShare > 1)
      std::printf(
          "%s: its kernel alone took longer than its frames, so other work on the machine slowed "
          "the kernel's timing and its share means nothing; run again on a quieter machine\n",
          run.Method.c_str());
  }
  for (const FadeRun& run : runs) {
    if (run.Errors.empty()) continue;
    std::printf("%s: %zu frame error(s), the first: \"%s\"\n", run.Method.c_str(),
                run.Errors.size(), run.Errors.front().c_str());
  }
}

void PrintThreadCpu(const std::vector<FadeRun>& runs) {
  ThreadCpu sum;
  for (const FadeRun& run : runs) AddCpu(sum, run.Cpu);
  // A ratio of the sums, not a mean of the runs' ratios, so runs that used more CPU time weigh
  // more.
  const double share = sum.UiSeconds > 0 ? sum.OtherSeconds / sum.UiSeconds : 0;
  std::printf(
      "CPU time during the fades: user-interface thread %.1f ms, other threads %.2f ms (%.2f%% of "
      "the user-interface thread's)\n",
      sum.UiSeconds * 1e3, sum.OtherSeconds * 1e3, 100 * share);
  for (const auto& [name, seconds] : sum.OtherByName)
    std::printf("  thread \"%s\": %.2f ms\n", name.c_str(), seconds * 1e3);
}

void PrintSizeTable(const std::vector<SizedRuns>& sizes) {
  if (sizes.empty()) return;
  std::printf("%-10s", "pictures");
  // The column heads come from the first size alone, so the other sizes must hold the same methods
  // in the same order.
  for (const FadeRun& run : sizes.front().Runs) std::printf(" | %-26s", run.Method.c_str());
  std::printf("\n");
  for (const SizedRuns& size : sizes) {
    std::printf("%-10s", size.Size.c_str());
    for (const FadeRun& run : size.Runs) {
      const FrameStats s = StatsOf(run);
      char share[16] = "n/a";
      if (s.KernelShare >= 0) std::snprintf(share, sizeof share, "%.0f%%", 100 * s.KernelShare);
      std::printf(" | %9.0f %7.2f ns %6s", s.MedianMicros, s.NanosPerPixel, share);
    }
    std::printf("\n");
  }
}

void PrintReference(const std::vector<FadeRun>& runs) {
  std::printf(
      "\nreference: each method's table kernel against an exact SSE2 kernel on the same "
      "buffers and levels (medians)\n");
  std::printf("%-7s %16s %16s %8s\n", "method", "table_kernel_us", "exact_kernel_us", "ratio");
  for (const FadeRun& run : runs) {
    if (!run.Available || run.ReferenceMicros.empty() || run.KernelMicros.empty()) continue;
    const double table = Median(run.KernelMicros), exact = Median(run.ReferenceMicros);
    // A ratio above 1 means the table kernel is slower: 300 against 200 prints as 1.50x.
    std::printf("%-7s %16.1f %16.1f %7.2fx\n", run.Method.c_str(), table, exact,
                exact > 0 ? table / exact : 0);
  }
}
