/*
 * Keeps one status line on standard error up to date. Start has to come before a method's first
 * Frame, since it sets the total and the clock from which the time left is reckoned.
 */
#include "ProgressLine.h"

#include <unistd.h>

#include <cstdio>

namespace {

// Shown once the run has gone on this long, then redrawn at most this often.
constexpr std::chrono::milliseconds ShowAfter(1000);
constexpr std::chrono::milliseconds RedrawEvery(200);

std::string TimeText(double seconds) {
  // Rounded before the split, so 59.6 reads "1 min 0 s".
  const long long whole = static_cast<long long>(seconds + 0.5);
  if (whole < 60) return std::to_string(whole) + " s";
  return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}

}  // namespace

ProgressLine::ProgressLine(bool wanted) : Wanted(wanted && isatty(STDERR_FILENO) == 1) {}

void ProgressLine::Start(const std::string& method, const std::string& size, long long total) {
  Label = method + " " + size;
  Total = total;
  MethodStart = Clock::now();
}

void ProgressLine::Frame(long long done) {
  if (!Wanted || done <= 0) return;
  const Clock::time_point now = Clock::now();
  // The delay runs from construction, not from Start, so a later method may show its line at once.
  if (now - RunStart < ShowAfter || (Shown && now - LastShown < RedrawEvery)) return;
  const double spent = std::chrono::duration<double>(now - MethodStart).count();
  // Mean time per frame times the frames left: 50 of 200 in 10 s leaves 30 s.
  const double left = spent / static_cast<double>(done) * static_cast<double>(Total - done);
  std::fprintf(stderr, "\r\033[K%s: frame %lld of %lld, about %s left", Label.c_str(), done, Total,
               TimeText(left).c_str());
  std::fflush(stderr);
  Shown = true;
  LastShown = now;
}

void ProgressLine::Clear() {
  if (!Shown) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  Shown = false;
}
