/*
 * Turns the raw times of fades into figures and prints them as text tables. StatsOf reduces one
 * FadeRun to a FrameStats, and the tables and the ratio line call it afresh for each run, so
 * nothing is cached between them. A figure that starts at -1 stays negative when it was not
 * measured, and the printing code shows it as "n/a". Columns are aligned by shown characters where
 * a heading or cell may hold non-ASCII text, and MicroUnit decides whether such characters are
 * used at all.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

// Takes its own copy because nth_element reorders the values; callers such as StatsOf still need
// theirs in frame order. No values give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  if (values.size() % 2 == 1) return *middle;
  const double upper = *middle;
  // With an even count nth_element has put the upper middle value in place and nothing larger
  // before it, so the largest of the front part is the lower one: 4, 1, 3, 2 gives 3 and 2, hence
  // 2.5.
  const double lower = *std::max_element(values.begin(), middle);
  return (lower + upper) / 2;
}

double SampleStddev(const std::vector<double>& values) {
  // One value has no spread and would divide by zero below; -1 can't be mistaken for a real
  // deviation. For 2, 4, 6 the squares sum to 8, and 8 / 2 gives a deviation of 2.
  if (values.size() < 2) return -1;
  const double n = static_cast<double>(values.size());
  const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
  double squares = 0;
  for (const double value : values) squares += (value - mean) * (value - mean);
  return std::sqrt(squares / (n - 1));
}

FrameStats StatsOf(const FadeRun& run) {
  FrameStats stats;
  stats.Frames = static_cast<int>(run.FrameMicros.size());
  // Must come before the minimum and maximum are read, as an empty run has no element to point at.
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
  // Fade times are in microseconds: 256 frames in 4000000 of them are 64 frames per second.
  stats.MeanFps = fades > 0 ? stats.Frames / (fades / 1e6) : 0;
  // At least one fade is assumed, which keeps the divisor from being zero when no fade time was
  // recorded.
  const int perFade =
      stats.Frames / static_cast<int>(std::max<std::size_t>(1, run.FadeMicros.size()));
  for (const double fade : run.FadeMicros) {
    if (fade > 0) stats.BestFps = std::max(stats.BestFps, perFade / (fade / 1e6));
  }
  // Microseconds times 1000 are nanoseconds: a median of 3072 at 640x480 (307200 pixels) comes to
  // 10 ns per pixel.
  if (run.Pixels > 0) stats.NanosPerPixel = stats.MedianMicros * 1000 / run.Pixels;
  if (run.Cpu.UiSeconds > 0) stats.OtherCpuShare = run.Cpu.OtherSeconds / run.Cpu.UiSeconds;
  // Frame by frame, then their median: a burst of other work on the machine while some of the
  // kernels or frames were timed moves it not, and a kernel timed slower than its frame (the
  // machine busy just then) counts as the whole frame, not more.
  if (!run.KernelMicros.empty()) {
    std::vector<double> shares;
    // Entry i of both lists belongs to the same frame, so the pairing relies on RunFade timing the
    // kernels in frame order; the shorter list ends it.
    for (std::size_t i = 0; i < run.KernelMicros.size() && i < run.FrameMicros.size(); ++i)
      if (run.FrameMicros[i] > 0)
        shares.push_back(std::min(1.0, run.KernelMicros[i] / run.FrameMicros[i]));
    if (!shares.empty()) stats.BlendShare = Median(shares);
  }
  if (!run.FloorMicros.empty()) {
    stats.FloorMicros = Median(run.FloorMicros);
    // A floor of zero leaves the ratio at -1, so the tables show "n/a" instead of dividing by
    // zero.
    if (stats.FloorMicros > 0) stats.FrameOverFloor = stats.MedianMicros / stats.FloorMicros;
  }
  return stats;
}

std::map<int, double> MedianByLevel(const FadeRun& run) {
  std::map<int, std::vector<double>> byLevel;
  for (std::size_t i = 0; i < run.FrameMicros.size(); ++i) {
    // Levels needs an entry for each frame time; RunFade appends to both together. A level recurs
    // as the fade goes up and down: frames 1 and 255 both have level 1.
    byLevel[run.Levels[i]].push_back(run.FrameMicros[i]);
  }
  std::map<int, double> medians;
  for (auto& [level, times] : byLevel) medians[level] = Median(times);
  return medians;
}

const char* MicroUnit() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is set and not empty decides alone: LC_ALL=C gives "us" even when
    // LANG names UTF-8.
    if (value == nullptr || *value == '\0') continue;
    std::string lower(value);
    // The cast to unsigned char matters, since tolower is undefined for the negative values a
    // plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool utf8 =
        lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
    return utf8 ? "\u00b5s" : "us";
  }
  return "us";
}

std::size_t ShownWidth(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // UTF-8 continuation bytes have the top bits 10. The micro sign takes two bytes, so its unit
    // is three bytes long but counts as 2.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

namespace {

// `text` right-aligned in `width` shown characters.
std::string Padded(const std::string& text, std::size_t width) {
  const std::size_t shown = ShownWidth(text);
  // Padding by hand because printf widths count bytes and would leave such text short. Text that
  // is too wide stays whole, and the test also keeps the unsigned subtraction from wrapping.
  return shown >= width ? text : std::string(width - shown, ' ') + text;
}

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The sample standard deviation after `plusMinus`, and as a share of the mean (the coefficient of
// variation).
std::string Spread(const FrameStats& s, const std::string& plusMinus) {
  if (s.StddevMicros < 0) return "n/a";
  // A mean of 200 with a deviation of 10 gives 5, shown as "+-10 (5%)" in a plain locale.
  const double cv = s.MeanMicros > 0 ? 100 * s.StddevMicros / s.MeanMicros : 0;
  return plusMinus + Fixed(s.StddevMicros, 0) + " (" + Fixed(cv, 0) + "%)";
}

}  // namespace

void PrintTable(const std::vector<FadeRun>& runs) {
  const std::string us = MicroUnit();
  const std::string plusMinus = us == "us" ? "+-" : "\u00b1";
  // Cells below are matched to these by position alone, so a column added, removed or moved here
  // needs the same change there.
  const std::vector<std::pair<std::string, std::size_t>> columns = {
      {"frames", 7},       {"min_" + us, 9},   {"median_" + us, 10}, {"spread", 14},
      {"max_" + us, 9},    {"ns_per_px", 9},   {"mean_fps", 9},      {"best_fps", 9},
      {"blend_share", 11}, {"floor_" + us, 9}, {"x_floor", 7},       {"other_cpu", 9},
      {"done_" + us, 9}};
  std::string header = "method ";
  for (const auto& [name, width] : columns) header += " " + Padded(name, width);
  std::printf("%s\n", header.c_str());
  for (const FadeRun& run : runs) {
    if (!run.Available) {
      std::printf("%-7s no frame: %s\n", run.Method.c_str(), run.Unmeasured.c_str());
      continue;
    }
    const FrameStats s = StatsOf(run);
    const std::vector<std::string> cells = {
        std::to_string(s.Frames),
        Fixed(s.MinMicros, 0),
        Fixed(s.MedianMicros, 0),
        Spread(s, plusMinus),
        Fixed(s.MaxMicros, 0),
        Fixed(s.NanosPerPixel, 2),
        Fixed(s.MeanFps, 1),
        Fixed(s.BestFps, 1),
        s.BlendShare >= 0 ? Fixed(100 * s.BlendShare, 1) + "%" : "n/a",
        s.FloorMicros >= 0 ? Fixed(s.FloorMicros, 1) : "n/a",
        s.FrameOverFloor >= 0 ? Fixed(s.FrameOverFloor, 1) + "x" : "n/a",
        Fixed(100 * s.OtherCpuShare, 2) + "%",
        Fixed(s.PresentDoneMicros, 0)};
    std::string line = run.Method;
    // Seven characters match the width of "method " in the header; a longer name pushes its row to
    // the right.
    line += std::string(run.Method.size() < 7 ? 7 - run.Method.size() : 0, ' ');
    for (std::size_t i = 0; i < cells.size(); ++i)
      line += " " + Padded(cells[i], columns[i].second);
    std::printf("%s\n", line.c_str());
  }
  std::printf(
      "spread: the sample standard deviation of the frames (and its share of their mean); "
      "mean_fps: frames over the time of all fades; x_floor: the median frame over a pass that "
      "reads two buffers of the frame's bytes and writes a third\n");
  if (const std::string ratios = RatioLine(runs); !ratios.empty())
    std::printf("%s\n", ratios.c_str());
  // Errors are listed for unavailable runs too, after the table so that its rows stay together.
  for (const FadeRun& run : runs) {
    if (run.Errors.empty()) continue;
    std::printf("%s: %zu frame error(s), the first: \"%s\"\n", run.Method.c_str(),
                run.Errors.size(), run.Errors.front().c_str());
  }
}

std::string RatioLine(const std::vector<FadeRun>& runs) {
  const FadeRun* fastest = nullptr;
  double best = 0;
  for (const FadeRun& run : runs) {
    const double median = StatsOf(run).MedianMicros;
    // A run without frames has a median of 0 and would otherwise win as the fastest.
    if (!run.Available || median <= 0) continue;
    if (!fastest || median < best) {
      fastest = &run;
      best = median;
    }
  }
  if (!fastest) return {};
  const std::string times = std::string(MicroUnit()) == "us" ? "x" : "\u00d7";
  std::string line;
  for (const FadeRun& run : runs) {
    const double median = StatsOf(run).MedianMicros;
    // The fastest is told apart by address, so a method that ties with it is still listed, at
    // 1.00x. Medians of 100, 250 and 2000 read "2.50x faster than" the second, then "20.0x" for
    // the third.
    if (&run == fastest || !run.Available || median <= 0) continue;
    const std::string ratio = Fixed(median / best, median / best < 10 ? 2 : 1) + times;
    line +=
        line.empty() ? " " + ratio + " faster than " + run.Method : ", " + ratio + " " + run.Method;
  }
  if (line.empty()) return {};
  return "median frames: " + fastest->Method + line;
}

void PrintThreadCpu(const std::vector<FadeRun>& runs) {
  ThreadCpu sum;
  for (const FadeRun& run : runs) AddCpu(sum, run.Cpu);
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
  // Headings come from the first size only, so each size must hold the same methods in the same
  // order.
  for (const FadeRun& run : sizes.front().Runs) std::printf(" | %-34s", run.Method.c_str());
  std::printf("\n");
  for (const SizedRuns& size : sizes) {
    std::printf("%-10s", size.Size.c_str());
    for (const FadeRun& run : size.Runs) {
      const FrameStats s = StatsOf(run);
      char share[16] = "n/a";
      if (s.BlendShare >= 0) std::snprintf(share, sizeof share, "%.0f%%", 100 * s.BlendShare);
      char floor[16] = "n/a";
      if (s.FrameOverFloor >= 0) std::snprintf(floor, sizeof floor, "%.1fx", s.FrameOverFloor);
      std::printf(" | %9.0f %7.2f ns %6s %7s", s.MedianMicros, s.NanosPerPixel, share, floor);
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
    // Both kernels must have been timed; without the reference option a run has no ReferenceMicros
    // and gets no row.
    if (!run.Available || run.ReferenceMicros.empty() || run.KernelMicros.empty()) continue;
    // A ratio below 1 means the table kernel is the faster: 150 against 300 prints 0.50x.
    const double table = Median(run.KernelMicros), exact = Median(run.ReferenceMicros);
    std::printf("%-7s %16.1f %16.1f %7.2fx\n", run.Method.c_str(), table, exact,
                exact > 0 ? table / exact : 0);
  }
}
