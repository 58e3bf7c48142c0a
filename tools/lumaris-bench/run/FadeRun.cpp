#include "FadeRun.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "FloorPass.h"
#include "KernelTimer.h"
#include "LumarisU.h"
#include "ProgressLine.h"
#include "StopSignal.h"
#include "TApplication.h"
#include "TScrollBar.h"
#include "WindowSurface.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

int EntryOf(TForm1& form, const std::string& method) {
  TRadioGroupItems& items = form.rSelect->Items();
  for (int index = 0; index < items.Count(); ++index) {
    if (items.Strings(index) == method) return index;
  }
  return -1;
}

struct FrameTimes {
  double Frame = 0;        // the change notification: the dispatch and the renderer
  double Step = 0;         // the whole setter: the scroll bar redrawing itself, then the frame
  double PresentDone = 0;  // from the frame's start until the window system had read its pixels
  std::optional<DDrawParts> Parts;  // of a "DDraw" frame
};

// Runs one frame at `level` by the scroll bar's setter, as the animation loop does, and times both
// the setter and the change notification it runs. An error is caught and kept as the default
// error handler would show it.
FrameTimes TimedFrame(TForm1& form, int level, std::vector<std::string>& errors) {
  TScrollBar& bar = *form.ScrollBar1;
  const TNotifyEvent change = bar.OnChange;
  FrameTimes times;
  Clock::time_point frameStart = Clock::now();
  bar.OnChange = [&change, &times, &frameStart](TObject* sender) {
    ClearDDrawFrame();
    frameStart = Clock::now();
    struct Stop {
      Clock::time_point Start;
      FrameTimes& Times;
      ~Stop() {
        const Clock::time_point end = Clock::now();
        Times.Frame = std::chrono::duration<double, std::micro>(end - Start).count();
        Times.Parts = TakeDDrawFrame(Start, end);
      }
    } stop{frameStart, times};
    if (change) change(sender);
  };
  const auto start = Clock::now();
  try {
    bar.SetPosition(level);
  } catch (const std::exception& error) {
    errors.push_back(WithFullStop(error.what()));
  }
  times.Step = MicrosSince(start);
  form.Surface().WaitUntilRead();
  times.PresentDone = MicrosSince(frameStart);
  bar.OnChange = change;
  return times;
}

// The kernel alone at the level of each frame of the fade that just ended, in the same order.
// Timed between the frames, the kernel timer's own copies of the pictures would push the frame's
// blocks out of the caches, and the next frame would pay for the benchmark (a third more at
// 640x480); timed once after all fades, a burst of other work on the machine during that one
// stretch would tilt the share.
void TimeKernels(KernelTimer& kernel, std::size_t firstFrame, bool reference, FadeRun& run) {
  if (!kernel.Usable()) return;
  for (std::size_t i = firstFrame; i < run.Levels.size(); ++i) {
    run.KernelMicros.push_back(kernel.Time(run.Levels[i]));
    if (reference) run.ReferenceMicros.push_back(kernel.TimeReference(run.Levels[i]));
  }
}

// The floor beside the kernel, as often as the fade had frames (up to a fade up's 128, enough for
// its median): after the fade, as the kernel, for the same reason.
void TimeFloor(FloorPass& floor, std::size_t frames, FadeRun& run) {
  for (std::size_t i = 0; i < std::min<std::size_t>(frames, 128); ++i)
    run.FloorMicros.push_back(floor.Time());
}

// Untimed fades, from level 0 each, before the timed ones.
bool WarmUp(TForm1& form, const std::string& method, int frames, const FadeChecks& checks,
            long long& done) {
  std::vector<std::string> ignored;
  for (int pass = 0; pass < checks.Warmup; ++pass) {
    if (!SelectMethod(form, method)) return false;
    for (int frame = 1; frame <= frames && StopSignal() == 0; ++frame) {
      TimedFrame(form, LevelOfFrame(frame), ignored);
      Application->ProcessMessages();
      if (checks.Progress) checks.Progress->Frame(++done);
    }
  }
  return true;
}

// The method is the selected entry: a method that took itself out of the list leaves the selection
// to another one.
bool StillSelected(TForm1& form, const std::string& method) {
  const int entry = EntryOf(form, method);
  return entry >= 0 && entry == form.rSelect->ItemIndex();
}

std::string WhyUnmeasured(const FadeRun& run, bool leftTheList) {
  if (leftTheList && run.FrameMicros.empty())
    return "it took itself out of the method list at its first frame (the pictures have 8 bits "
           "per pixel)";
  if (leftTheList) return {};
  if (!run.Available) return "it is not in the method list";
  if (!run.FrameMicros.empty() && run.Errors.size() >= run.FrameMicros.size())
    return "every one of its " + std::to_string(run.FrameMicros.size()) +
           " frames failed, the first with \"" + run.Errors.front() + "\"";
  return {};
}

}  // namespace

int LevelOfFrame(int frame) {
  const int phase = frame % 256;
  return phase <= 128 ? phase : 256 - phase;
}

bool SelectMethod(TForm1& form, const std::string& method) {
  const int entry = EntryOf(form, method);
  if (entry < 0) return false;
  form.rSelect->SetItemIndex(entry);
  form.rSelectClick(form.rSelect);
  Application->ProcessMessages();
  std::vector<std::string> ignored;
  TimedFrame(form, 0, ignored);
  Application->ProcessMessages();
  return StillSelected(form, method);
}

void RunFade(TForm1& form, const std::string& method, int frames, int repeat,
             const FadeChecks& checks, FadeRun& run) {
  run = FadeRun();
  run.Method = method;
  run.Listed = EntryOf(form, method) >= 0;
  run.Available = SelectMethod(form, method);
  if (!run.Available) {
    run.Unmeasured = WhyUnmeasured(run, run.Listed);
    return;
  }
  std::optional<FrameVerifier> verifier;
  if (checks.Verify) verifier.emplace(form, method, *checks.Verify);
  run.Pixels = static_cast<long long>(form.Pic1->Width()) * form.Pic1->Height();
  KernelTimer kernel(form, method);
  FloorPass floor(static_cast<std::size_t>(run.Pixels) * kernel.BytesPerPixel());
  if (checks.Progress)
    checks.Progress->Start(method, checks.Size,
                           static_cast<long long>(frames) * (repeat + checks.Warmup));
  long long done = 0;
  bool leftTheList = !WarmUp(form, method, frames, checks, done);
  for (int pass = 0; pass < repeat && !leftTheList && StopSignal() == 0; ++pass) {
    if ((pass > 0 || checks.Warmup > 0) && !SelectMethod(form, method)) break;
    const std::size_t firstFrame = run.Levels.size();
    const ThreadCpu before = ReadThreadCpu();
    double total = 0;
    for (int frame = 1; frame <= frames; ++frame) {
      const int level = LevelOfFrame(frame);
      if (verifier) verifier->Before();
      const FrameTimes times = TimedFrame(form, level, run.Errors);
      if (!StillSelected(form, method)) {
        leftTheList = true;
        break;
      }
      if (verifier) verifier->After(level);
      total += times.Step;
      run.Levels.push_back(level);
      run.FrameMicros.push_back(times.Frame);
      run.StepMicros.push_back(times.Step);
      run.PresentDoneMicros.push_back(times.PresentDone);
      run.Parts.push_back(times.Parts);
      // The animation loop lets the window handle its messages between frames; not timed.
      Application->ProcessMessages();
      if (checks.Progress) checks.Progress->Frame(++done);
      // The frame under way ends; then a stop signal ends the run with what it measured.
      if (StopSignal() != 0) break;
    }
    AddCpu(run.Cpu, CpuBetween(before, ReadThreadCpu()));
    run.FadeMicros.push_back(total);
    TimeKernels(kernel, firstFrame, checks.Reference, run);
    TimeFloor(floor, run.Levels.size() - firstFrame, run);
  }
  if (checks.Progress) checks.Progress->Clear();
  run.Stopped = StopSignal() != 0;
  if (verifier) run.Verified = verifier->Count();
  run.Unmeasured = WhyUnmeasured(run, leftTheList);
}
