/*
 * Splits a frame's time into seven parts from clock readings taken at set points inside it.
 * RecordDDrawFrames installs the hook that fills Points and PointsSeen; both are shared by
 * successive frames, so a frame needs ClearDDrawFrame before it and TakeDDrawFrame after it.
 * BreakdownOf then reduces the parts of many frames to means and medians, and PrintDDrawBreakdown
 * writes out the means.
 */
#include "DDrawBreakdown.h"

#include <array>
#include <cstdio>

#include "DDrawFrameMarks.h"
#include "FrameStats.h"

namespace {

using Clock = std::chrono::steady_clock;

std::array<Clock::time_point, DDrawFramePoints> Points;
// One bit per point read since the last clear or successful take; the times in Points are used
// only when the bits of all points are set.
unsigned PointsSeen = 0;

void ReadClockAt(TDDrawFramePoint point) {
  const auto index = static_cast<std::size_t>(point);
  Points[index] = Clock::now();
  PointsSeen |= 1u << index;
}

double Between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

Clock::time_point At(TDDrawFramePoint point) {
  return Points[static_cast<std::size_t>(point)];
}

// Sum and BreakdownOf walk this list, so a part missing from it would drop out of the total, the
// mean and the median alike.
constexpr std::array<double DDrawParts::*, 7> EveryPart = {
    &DDrawParts::DispatchMicros, &DDrawParts::LockMicros,    &DDrawParts::BlendMicros,
    &DDrawParts::UnlockMicros,   &DDrawParts::PresentMicros, &DDrawParts::LabelMicros,
    &DDrawParts::RestMicros};

// The cost of one reading, from many in a row: what each point adds to a frame.
double ClockReadNanos() {
  constexpr int Reads = 10000;
  const auto start = Clock::now();
  // Starting from the first reading and keeping the last makes the span hold exactly Reads clock
  // calls: 250000 ns over it means 25 ns each.
  Clock::time_point last = start;
  for (int i = 0; i < Reads; ++i) last = Clock::now();
  return std::chrono::duration<double, std::nano>(last - start).count() / Reads;
}

}  // namespace

double DDrawParts::Sum() const {
  double sum = 0;
  for (double DDrawParts::*part : EveryPart) sum += this->*part;
  return sum;
}

void RecordDDrawFrames() {
  DDrawFrameHook = ReadClockAt;
}

void ClearDDrawFrame() {
  PointsSeen = 0;
}

std::optional<DDrawParts> TakeDDrawFrame(Clock::time_point start, Clock::time_point end) {
  const unsigned all = (1u << DDrawFramePoints) - 1;
  // With six points the full mask is 63. A frame that skipped even one could mix in a time left
  // from an earlier frame, so it yields nothing.
  if (PointsSeen != all) return std::nullopt;
  PointsSeen = 0;
  DDrawParts parts;
  parts.DispatchMicros = Between(start, At(TDDrawFramePoint::Begun));
  parts.LockMicros = Between(At(TDDrawFramePoint::Begun), At(TDDrawFramePoint::Locked));
  parts.BlendMicros = Between(At(TDDrawFramePoint::Locked), At(TDDrawFramePoint::Blended));
  parts.UnlockMicros = Between(At(TDDrawFramePoint::Blended), At(TDDrawFramePoint::Unlocked));
  parts.PresentMicros = Between(At(TDDrawFramePoint::Unlocked), At(TDDrawFramePoint::Presented));
  parts.LabelMicros = Between(At(TDDrawFramePoint::Presented), At(TDDrawFramePoint::Labelled));
  parts.RestMicros = Between(At(TDDrawFramePoint::Labelled), end);
  return parts;
}

DDrawBreakdown BreakdownOf(const std::vector<std::optional<DDrawParts>>& frames) {
  DDrawBreakdown result;
  std::vector<DDrawParts> measured;
  for (const std::optional<DDrawParts>& parts : frames)
    if (parts) measured.push_back(*parts);
  if (measured.empty()) return result;
  result.Measured = true;
  result.Frames = static_cast<int>(measured.size());
  for (double DDrawParts::*part : EveryPart) {
    std::vector<double> values;
    for (const DDrawParts& parts : measured) values.push_back(parts.*part);
    double sum = 0;
    for (const double value : values) sum += value;
    result.Mean.*part = sum / static_cast<double>(values.size());
    // Taken part by part, so unlike the means these need not add up to the time of a whole frame.
    result.Median.*part = Median(values);
  }
  result.ClockReadNanos = ClockReadNanos();
  return result;
}

void PrintDDrawBreakdown(const DDrawBreakdown& breakdown, const char* micro) {
  if (!breakdown.Measured) return;
  const DDrawParts& m = breakdown.Mean;
  std::printf(
      "DDraw frame, timed inside its %d frames (means, which add up): %.1f %s = dispatch %.1f + "
      "locks %.1f + table+kernel %.1f + unlocks %.1f + present %.1f + frame-time label %.1f + "
      "rest %.1f\n",
      breakdown.Frames, m.Sum(), micro, m.DispatchMicros, m.LockMicros, m.BlendMicros,
      m.UnlockMicros, m.PresentMicros, m.LabelMicros, m.RestMicros);
  std::printf(
      "  one clock reading costs %.0f ns; the six readings inside each frame add %.2f %s to it\n",
      breakdown.ClockReadNanos, 6 * breakdown.ClockReadNanos / 1000, micro);
}
