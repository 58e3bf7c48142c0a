#pragma once
// Long runs of one method, watching the heap in use for steady growth after a warm-up.
#include <cstdint>
#include <string>

class TForm1;

// One fade up and down. The heap is sampled at whole cycles, so every sample is taken at the same
// fade level after the same frames.
inline constexpr int SoakCycleFrames = 256;
inline constexpr int SoakWarmUpFrames = SoakCycleFrames;
// Frames measured after the warm-up: 40 cycles, at least 10,000 frames.
inline constexpr int SoakFrames = 40 * SoakCycleFrames;
// What each half of the measured frames may add to the heap without counting as growth: about
// six bytes per frame. Qt's caches (text layouts of the changing frame time among them) move the
// heap by up to some 30 KiB in a run; a record of 52 bytes kept per frame adds 260 KiB per half.
inline constexpr std::int64_t SoakToleranceBytes = 32 * 1024;

struct SoakResult {
  std::string Method;
  bool Available = false;
  int Frames = 0;  // measured, after the warm-up
  int Errors = 0;
  std::int64_t WarmBytes = 0;  // heap in use after the warm-up
  std::int64_t HalfBytes = 0;  // after the first half of the measured frames
  std::int64_t EndBytes = 0;   // after the last
  std::int64_t GrowthBytes() const { return EndBytes - WarmBytes; }
  double GrowthPerFrame() const { return Frames > 0 ? double(GrowthBytes()) / Frames : 0.0; }
  // Growth in both halves: a leak, not a cache that fills once.
  bool GrowsSteadily() const {
    return HalfBytes - WarmBytes > SoakToleranceBytes && EndBytes - HalfBytes > SoakToleranceBytes;
  }
};

// Warms up, then runs `frames` frames (rounded up to whole cycles) of one method.
SoakResult RunSoak(TForm1& form, const std::string& method, int frames = SoakFrames);
