#pragma once
// Where a "DDraw" frame's time goes, timed inside the frames of the fade themselves: the clock is
// read at the frame's own points (DDrawFrameMarks.h) between its start and its end, so the parts
// of each frame add up to the frame's time exactly.
#include <chrono>
#include <optional>
#include <vector>

// The parts of one frame, or their means or medians over frames.
struct DDrawParts {
  double DispatchMicros = 0;  // from the change notification to the renderer's first step
  double LockMicros = 0;      // three locks
  double BlendMicros = 0;     // BuildBlendTable and the kernel
  double UnlockMicros = 0;    // three unlocks
  double PresentMicros = 0;   // FormPaint: IsLost, the blit through the clipper and its flush
  double LabelMicros = 0;     // the frame time's caption
  double RestMicros = 0;      // from the caption to the notification's end
  double Sum() const;
};

// Reads the clock at each point of every "DDraw" frame from now on (the hook is the tool's for the
// whole run); Take gives the parts of the frame that ran between two readings of the tool's own.
void RecordDDrawFrames();
// Forgets the points read so far: called at a frame's start.
void ClearDDrawFrame();
// The parts of the frame that began at `start` and ended at `end`; nothing when the frame did not
// pass every point (another method's frame, or a frame that failed).
std::optional<DDrawParts> TakeDDrawFrame(std::chrono::steady_clock::time_point start,
                                         std::chrono::steady_clock::time_point end);

struct DDrawBreakdown {
  bool Measured = false;
  int Frames = 0;
  DDrawParts Mean;            // part by part; these add up to the mean frame
  DDrawParts Median;          // part by part
  double ClockReadNanos = 0;  // what one reading of the clock costs; each frame has six more
};

// The breakdown over the frames that have parts; not measured when none has.
DDrawBreakdown BreakdownOf(const std::vector<std::optional<DDrawParts>>& frames);
void PrintDDrawBreakdown(const DDrawBreakdown& breakdown, const char* micro);
