/*
 * Condenses the raw timings of a run into summary figures and prints them. Median is the shared
 * building block: StatsOf applies it to all frames at once, MedianByLevel to the frames of each
 * level. PrintTable calls StatsOf for each available run and lists frame errors after the table,
 * so they don't break up its rows.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

// Takes its own copy because nth_element reorders the values. For 4, 1, 3, 2 the middle element is
// 3, the largest value before it is 2, and the result is 2.5. An empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  const double upper = *middle;
  const double lower = *std::max_element(values.begin(), middle);
  return (lower + upper) / 2;
}

FrameStats StatsOf(const FadeRun& run) {
  FrameStats stats;
  stats.Frames = static_cast<int>(run.FrameMicros.size());
  // Without frames the defaults stand, and the minimum and maximum below are not read from an
  // empty range.
  if (stats.Frames == 0) return stats;
  const auto [low, high] = std::minmax_element(run.FrameMicros.begin(), run.FrameMicros.end());
  stats.MinMicros = *low;
  stats.MaxMicros = *high;
  stats.MedianMicros = Median(run.FrameMicros);
  const double total = std::accumulate(run.FrameMicros.begin(), run.FrameMicros.end(), 0.0);
  // Frames per second count the whole step of the animation, the scroll bar's redraw included.
  const double fades = std::accumulate(run.FadeMicros.begin(), run.FadeMicros.end(), 0.0);
  stats.Fps = fades > 0 ? stats.Frames / (fades / 1e6) : 0;
  // Assumes fades of equal length, and the division drops a remainder. With 256 frames in two
  // fades of 2 and 1.6 seconds, each counts 128 frames: Fps is about 71.1 and BestFps 80.
  const int perFade =
      stats.Frames / static_cast<int>(std::max<std::size_t>(1, run.FadeMicros.size()));
  for (const double fade : run.FadeMicros) {
    if (fade > 0) stats.BestFps = std::max(stats.BestFps, perFade / (fade / 1e6));
  }
  if (!run.KernelMicros.empty() && total > 0) {
    stats.KernelShare =
        std::accumulate(run.KernelMicros.begin(), run.KernelMicros.end(), 0.0) / total;
  }
  return stats;
}

// Levels and FrameMicros run in parallel, so Levels needs an entry for each frame. A level visited
// in several fades collects all its times before the median is taken.
std::map<int, double> MedianByLevel(const FadeRun& run) {
  std::map<int, std::vector<double>> byLevel;
  for (std::size_t i = 0; i < run.FrameMicros.size(); ++i) {
    byLevel[run.Levels[i]].push_back(run.FrameMicros[i]);
  }
  std::map<int, double> medians;
  for (auto& [level, times] : byLevel) medians[level] = Median(times);
  return medians;
}

void PrintTable(const std::vector<FadeRun>& runs) {
  std::printf("%-7s %7s %10s %10s %10s %9s %9s %13s\n", "method", "frames", "min_us", "median_us",
              "max_us", "fps", "best_fps", "kernel_share");
  for (const FadeRun& run : runs) {
    if (!run.Available) {
      std::printf("%-7s not in the method list\n", run.Method.c_str());
      continue;
    }
    const FrameStats s = StatsOf(run);
    char share[16] = "n/a";
    // A negative share marks a run whose kernel was not timed, and its column keeps "n/a".
    if (s.KernelShare >= 0) std::snprintf(share, sizeof share, "%.1f%%", 100 * s.KernelShare);
    std::printf("%-7s %7d %10.0f %10.0f %10.0f %9.1f %9.1f %13s\n", run.Method.c_str(), s.Frames,
                s.MinMicros, s.MedianMicros, s.MaxMicros, s.Fps, s.BestFps, share);
  }
  for (const FadeRun& run : runs) {
    if (run.Errors.empty()) continue;
    std::printf("%s: %zu frame error(s), the first: \"%s\"\n", run.Method.c_str(),
                run.Errors.size(), run.Errors.front().c_str());
  }
}
