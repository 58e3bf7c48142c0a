/*
 * Runs the form through a warm-up and then whole fade cycles with one method, and reads the heap
 * at the end of the warm-up, halfway and at the end, so that growth in the two halves can be
 * compared.
 */
#include "Soak.h"

#include <exception>

#include "FadeRun.h"
#include "HeapInUse.h"
#include "LumarisU.h"
#include "TApplication.h"

namespace {

// One frame as the animation loop makes it; an error ends only that frame and is counted.
void SoakFrame(TForm1& form, int frame, int& errors) {
  try {
    form.ScrollBar1->SetPosition(LevelOfFrame(frame));
  } catch (const std::exception&) {
    ++errors;
  }
  Application->ProcessMessages();
}

}  // namespace

SoakResult RunSoak(TForm1& form, const std::string& method, int frames) {
  SoakResult result;
  result.Method = method;
  result.Available = SelectMethod(form, method);
  if (!result.Available) return result;
  // Rounds up to whole cycles: 300 frames give 2 cycles, so half is frame 512 and last is frame
  // 768.
  const int cycles = (frames + SoakCycleFrames - 1) / SoakCycleFrames;
  const int half = SoakWarmUpFrames + cycles / 2 * SoakCycleFrames;
  const int last = SoakWarmUpFrames + cycles * SoakCycleFrames;
  for (int frame = 1; frame <= last; ++frame) {
    SoakFrame(form, frame, result.Errors);
    if (frame == SoakWarmUpFrames) result.WarmBytes = HeapInUseBytes();
    if (frame == half) result.HalfBytes = HeapInUseBytes();
  }
  result.EndBytes = HeapInUseBytes();
  result.Frames = last - SoakWarmUpFrames;
  return result;
}
