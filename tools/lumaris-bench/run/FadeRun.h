#pragma once
// One method's run over a fade on the real form: every frame timed inside the scroll bar's change
// notification (what the program's own frame time covers), then, untimed by it, until the window
// system has read the frame's pixels, each fade timed as the sum of its
// setter calls (the scroll bar's redraw included), and the blend kernel alone timed at each
// frame's level on buffers of its own, after each fade so that it leaves the frames' caches alone.
#include <optional>
#include <string>
#include <vector>

#include "DDrawBreakdown.h"
#include "FrameVerifier.h"
#include "ThreadCpu.h"

class TForm1;
class ProgressLine;

struct FadeRun {
  std::string Method;
  bool Available = false;   // the method list holds the entry
  bool Listed = false;      // the list held it when the run began (it may have left since)
  std::vector<int> Levels;  // of each timed frame
  std::vector<double> FrameMicros;
  std::vector<double> StepMicros;  // the whole setter of each frame, the scroll bar's redraw in
  // From the frame's start until the window system had read its pixels, asked after the setter.
  std::vector<double> PresentDoneMicros;
  std::vector<double> KernelMicros;     // empty when the kernel can't be timed on these pictures
  std::vector<double> ReferenceMicros;  // the exact reference kernel, with --reference
  std::vector<double> FloorMicros;      // the two-read-one-write pass over the frame's bytes
  // Each frame's parts where the frame passed the "DDraw" renderer's points, else nothing.
  std::vector<std::optional<DDrawParts>> Parts;
  std::vector<double> FadeMicros;       // setter time of each repeat, for the frames per second
  std::vector<std::string> Errors;      // frame errors, as the default handler would show them
  std::optional<VerifyCount> Verified;  // with --verify
  // Why no frame of the method was measured; empty when some were: the method was not in the list,
  // it took itself out of the list during the run, or every one of its frames failed.
  std::string Unmeasured;
  long long Pixels = 0;  // of picture 1, for the cost per pixel
  bool Stopped = false;  // a stop signal ended the run before all its frames
  ThreadCpu Cpu;         // of each thread over all fades of the run, summed
};

// The level of the k-th frame (k from 1) after a reset to 0: up to 128, then down and up again.
int LevelOfFrame(int frame);

// Selects the method as a click would (the entry, then rSelectClick) and puts the level back to
// 0 without timing that frame; false when the list has no such entry, or the method took itself
// out of the list in that frame (as "DIBits" does with pictures of 8 bits per pixel).
bool SelectMethod(TForm1& form, const std::string& method);

// `repeat` fades of `frames` frames each, from level 0 every time. With pictures to verify,
// every frame's result is checked against them after the frame, untimed. A frame counts only while
// the method is still the selected entry: once it has left the list, the frames would be another
// method's, so the run ends there.
struct FadeChecks {
  const DecodedPictures* Verify = nullptr;  // check each frame's result against these pictures
  bool Reference = false;                   // time the exact reference kernel beside the table's
  int Warmup = 0;                           // untimed fades before the timed ones
  ProgressLine* Progress = nullptr;         // told of every frame
  std::string Size;                         // WIDTHxHEIGHT, for the progress line
};

// Fills `run` as it goes, so that what it holds at any moment is what was measured so far (the
// display lost mid-run writes it).
void RunFade(TForm1& form, const std::string& method, int frames, int repeat,
             const FadeChecks& checks, FadeRun& run);
