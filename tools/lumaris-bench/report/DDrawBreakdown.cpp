/*
 * Times a DDraw frame as a whole and then its parts, one after another, at each level from 1 to
 * 128. The parts are repeated on their own after the whole frame, so their sum need not equal it;
 * the printed rest takes up the difference. Medians are formed part by part, and a result that was
 * not measured prints nothing.
 */
#include "DDrawBreakdown.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "FadeRun.h"
#include "FrameStats.h"
#include "KernelTimer.h"
#include "LumarisU.h"
#include "RenderMethods.h"
#include "TApplication.h"
#include "WindowSurface.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double TimeLocks(TForm1& form) {
  const auto start = Clock::now();
  GetSafeDDBits(form.Surface1.Get(), form.Desc1);
  GetSafeDDBits(form.Surface2.Get(), form.Desc2);
  GetSafeDDBits(form.SurfaceBlend.Get(), form.DescBlend);
  SafeUnlockDDBits(form.Surface1.Get());
  SafeUnlockDDBits(form.Surface2.Get());
  SafeUnlockDDBits(form.SurfaceBlend.Get());
  return MicrosSince(start);
}

// The part of the picture's rectangle that lies in the client area, as the clipper leaves it.
RECT VisiblePicture(TForm1& form) {
  // The picture starts 100 rows down: with a height of 480 in a client area 500 high, the bottom
  // is 500 rather than 580.
  return {0, 100, std::min(form.Pic1->Width(), form.ClientWidth()),
          std::min(100 + form.Pic1->Height(), form.ClientHeight())};
}

// The median of one part over all levels.
double MedianOf(const std::vector<DDrawParts>& levels, double DDrawParts::*part) {
  std::vector<double> values;
  for (const DDrawParts& parts : levels) values.push_back(parts.*part);
  return Median(values);
}

DDrawParts MeasureLevel(TForm1& form, KernelTimer& kernel, int level) {
  DDrawParts parts;
  parts.Level = level;
  auto start = Clock::now();
  form.ScrollBar1->SetPosition(level);
  parts.FrameMicros = MicrosSince(start);
  start = Clock::now();
  form.GetSetDDrawBits();
  parts.RenderMicros = MicrosSince(start);
  parts.LockMicros = TimeLocks(form);
  parts.KernelMicros = kernel.Time(level);
  start = Clock::now();
  form.FormPaint(&form);
  parts.PresentMicros = MicrosSince(start);
  start = Clock::now();
  form.Surface().Flush(VisiblePicture(form));
  parts.FlushMicros = MicrosSince(start);
  const std::string caption = form.lFrameTime->Caption();
  start = Clock::now();
  // The added space makes each of the two calls change the text, and the second restores it. Half
  // their joint time stands for one caption change.
  form.lFrameTime->SetCaption(caption + " ");
  form.lFrameTime->SetCaption(caption);
  parts.LabelMicros = MicrosSince(start) / 2;
  return parts;
}

}  // namespace

DDrawBreakdown MeasureDDrawBreakdown(TForm1& form) {
  DDrawBreakdown result;
  const std::string method(RenderMethodOf(TRenderMethod::DDraw)->Name);
  // A null surface ends the measurement here, before TimeLocks or the paint could use it.
  if (!SelectMethod(form, method) || !form.Surface1 || !form.Surface2 || !form.SurfaceBlend)
    return result;
  KernelTimer kernel(form, method);
  if (!kernel.Usable()) return result;
  for (int level = 1; level <= 128; ++level) {
    result.Levels.push_back(MeasureLevel(form, kernel, level));
    // Pending events are handled between levels, outside the timed spans.
    Application->ProcessMessages();
  }
  result.Measured = true;
  for (double DDrawParts::*part :
       {&DDrawParts::FrameMicros, &DDrawParts::RenderMicros, &DDrawParts::LockMicros,
        &DDrawParts::KernelMicros, &DDrawParts::PresentMicros, &DDrawParts::FlushMicros,
        &DDrawParts::LabelMicros}) {
    // Each median may come from a different level, and the Level field is left at 0.
    result.Median.*part = MedianOf(result.Levels, part);
  }
  return result;
}

void PrintDDrawBreakdown(const DDrawBreakdown& breakdown) {
  if (!breakdown.Measured) return;
  const DDrawParts& b = breakdown.Median;
  // The flush is already inside the present time, so subtracting it too would count it twice. A
  // frame of 1000 with locks 50, kernel 600, present 200 and label 30 leaves 120; noise can make
  // the rest negative.
  const double rest =
      b.FrameMicros - b.LockMicros - b.KernelMicros - b.PresentMicros - b.LabelMicros;
  std::printf(
      "DDraw frame, medians over the fade up: %.0f us through the scroll bar, %.0f us as "
      "GetSetDDrawBits alone\n",
      b.FrameMicros, b.RenderMicros);
  std::printf(
      "  parts timed alone: %.0f us = locks+unlocks %.0f + table+kernel %.0f + "
      "present %.0f (blit %.0f, flush %.0f) + frame-time label %.0f + rest %.0f\n",
      b.FrameMicros, b.LockMicros, b.KernelMicros, b.PresentMicros, b.PresentMicros - b.FlushMicros,
      b.FlushMicros, b.LabelMicros, rest);
}
