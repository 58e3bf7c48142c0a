#pragma once
// Where a "DDraw" frame's time goes: the locks, the table and kernel, the unlocks, and the
// presentation (the paint handler's blit through the clipper, which ends in one flush of the
// window surface), each timed on its own over the fade up.
#include <vector>

class TForm1;

// The parts of one frame, or their medians over the fade.
struct DDrawParts {
  int Level = 0;             // of the frame; 0 for medians
  double FrameMicros = 0;    // whole frames (the scroll bar's setter)
  double RenderMicros = 0;   // GetSetDDrawBits called directly, without the scroll bar's setter
  double LockMicros = 0;     // three locks and three unlocks
  double KernelMicros = 0;   // BuildBlendTable and the kernel
  double PresentMicros = 0;  // FormPaint: IsLost, Blt, flush
  double FlushMicros = 0;    // the window surface's flush of the picture's rectangle alone
  double LabelMicros = 0;    // the frame time's caption, which the setter's time includes
};

struct DDrawBreakdown {
  bool Measured = false;
  DDrawParts Median;               // over all levels, part by part
  std::vector<DDrawParts> Levels;  // each level 1..128
};

// Selects "DDraw" and measures each part at every level 1..128; not measured when the method or
// its surfaces are missing.
DDrawBreakdown MeasureDDrawBreakdown(TForm1& form);
void PrintDDrawBreakdown(const DDrawBreakdown& breakdown);
