/*
 * Drives one method through many frames and samples resident memory, comparing a baseline taken
 * after the warm-up with the highest later reading.
 */
#include "Soak.h"

#include <algorithm>
#include <exception>

#include "FadeRun.h"
#include "LumarisU.h"
#include "ResidentMemory.h"
#include "TApplication.h"

// `frames` must reach SoakWarmUpFrames, or no baseline is set for GrowthKiB. A frame that raises
// is counted and the run goes on.
SoakResult RunSoak(TForm1& form, const std::string& method, int frames) {
  SoakResult result;
  result.Method = method;
  result.Available = SelectMethod(form, method);
  if (!result.Available) return result;
  for (int frame = 1; frame <= frames; ++frame) {
    try {
      form.ScrollBar1->SetPosition(LevelOfFrame(frame));
    } catch (const std::exception&) {
      ++result.Errors;
    }
    Application->ProcessMessages();
    if (frame == SoakWarmUpFrames) result.WarmKiB = result.HighestKiB = ResidentKiB();
    if (frame > SoakWarmUpFrames && frame % 25 == 0) {
      result.HighestKiB = std::max(result.HighestKiB, ResidentKiB());
    }
  }
  result.Frames = frames;
  result.EndKiB = ResidentKiB();
  // Includes the final reading, which the sampling at every 25th frame can miss.
  result.HighestKiB = std::max(result.HighestKiB, result.EndKiB);
  return result;
}
