#pragma once
// Where a "DDraw" frame's time goes: the locks, the table and kernel, the unlocks, and the
// presentation (the paint handler's blit through the clipper, which ends in one flush of the
// window surface), each timed on its own over the fade up.
class TForm1;

struct DDrawBreakdown {
  bool Measured = false;
  double FrameMicros = 0;    // median of whole frames (the scroll bar's setter)
  double RenderMicros = 0;   // GetSetDDrawBits called directly, without the scroll bar's setter
  double LockMicros = 0;     // three locks and three unlocks
  double KernelMicros = 0;   // BuildBlendTable and the kernel
  double PresentMicros = 0;  // FormPaint: IsLost, Blt, flush
  double FlushMicros = 0;    // the window surface's flush of the picture's rectangle alone
  double LabelMicros = 0;    // the frame time's caption, which the setter's time includes
};

// Selects "DDraw" and measures each part at every level 1..128; not measured when the method or
// its surfaces are missing.
DDrawBreakdown MeasureDDrawBreakdown(TForm1& form);
void PrintDDrawBreakdown(const DDrawBreakdown& breakdown);
