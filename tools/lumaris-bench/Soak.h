#pragma once
// Long runs of one method, watching resident memory for growth after a warm-up.
#include <cstdint>
#include <string>

class TForm1;

struct SoakResult {
  std::string Method;
  bool Available = false;
  int Frames = 0;
  int Errors = 0;
  std::int64_t WarmKiB = 0;     // resident after the warm-up frames
  std::int64_t HighestKiB = 0;  // highest sample after the warm-up
  std::int64_t EndKiB = 0;
  std::int64_t GrowthKiB() const { return HighestKiB - WarmKiB; }
};

inline constexpr int SoakWarmUpFrames = 100;
// What a run may grow after its warm-up without counting as a leak: far below one frame's
// buffers (three 24-bit pictures) per hundred frames.
inline constexpr std::int64_t SoakToleranceKiB = 2048;

SoakResult RunSoak(TForm1& form, const std::string& method, int frames);
