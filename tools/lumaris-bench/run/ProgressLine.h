#pragma once
// One line on standard error, replaced in place, while a run takes longer than about a second:
// method, size, frame n of N and the time left. Only on a terminal, and not with --quiet.
#include <chrono>
#include <string>

class ProgressLine {
 public:
  explicit ProgressLine(bool wanted);
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { Clear(); }
  // The current method's work: `total` frames, the warm-up's included.
  void Start(const std::string& method, const std::string& size, long long total);
  void Frame(long long done);
  // Removes the line, if one is shown.
  void Clear();

 private:
  using Clock = std::chrono::steady_clock;
  bool Wanted = false;
  bool Shown = false;
  Clock::time_point RunStart = Clock::now();
  Clock::time_point MethodStart;
  Clock::time_point LastShown;
  std::string Label;
  long long Total = 0;
};
