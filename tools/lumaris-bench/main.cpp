// The frame benchmark: the real form on the offscreen platform with the display format asked for,
// the real renderers and stand-ins, each method run over the fade up with every frame timed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BenchOptions.h"
#include "BenchReport.h"
#include "BuildInfo.h"
#include "Chart.h"
#include "DDrawBreakdown.h"
#include "Display.h"
#include "DocumentOutput.h"
#include "FadeRun.h"
#include "FrameStats.h"
#include "HeapSettings.h"
#include "LumarisU.h"
#include "MessageSink.h"
#include "PictureCheck.h"
#include "PictureFolder.h"
#include "ProgramFolder.h"
#include "ProgressLine.h"
#include "QtMessages.h"
#include "RecordingMessageSink.h"
#include "RenderMethods.h"
#include "ResidentMemory.h"
#include "RunContext.h"
#include "SavedFrames.h"
#include "SizeChart.h"
#include "Soak.h"
#include "StartChecks.h"
#include "StopSignal.h"
#include "TApplication.h"
#include "VerifyTable.h"

namespace {

// A bad command line, or a picture the program cannot use: nothing was measured.
constexpr int ExitUnusable = 2;
// A method asked for measured no frame: nothing stands for it in the figures.
constexpr int ExitUnmeasured = 3;
// A file could not be written during or after the run (a full disk); none is left half written.
constexpr int ExitUnwritten = 4;
// The display's connection failed at Qt's start or broke during the run (the X server or the
// compositor went away); what was measured before is written, marked incomplete.
constexpr int ExitDisplayLost = 5;

// What the run has measured so far, size by size: written at the end, or when a signal or the
// display's loss ends the run early.
BenchReport Measured;
const BenchOptions* RunOptions = nullptr;

void PrintMessages(RecordingMessageSink& sink) {
  for (const std::string& text : sink.Texts()) std::printf("message: \"%s\"\n", text.c_str());
  sink.Clear();
}

// The depth measured: the one asked for offscreen, the X server's on x11.
int MeasuredDepth() {
  const PixelFormat& format = Display::Current().Format();
  return format == PixelFormat::Rgb555() ? 15 : static_cast<int>(format.RGBBitCount);
}

// Qt's name of each platform, the option's, and how the results name the window measured.
struct PlatformNames {
  const char* Qt;
  const char* Option;
  const char* Text;
};

PlatformNames NamesOf(BenchPlatform platform) {
  if (platform == BenchPlatform::X11) return {"xcb", "x11", "a window on the X server"};
  if (platform == BenchPlatform::Wayland)
    return {"wayland", "wayland", "a window on the Wayland compositor"};
  return {"offscreen", "offscreen", "offscreen"};
}

std::string PlatformText(const BenchOptions& options) {
  return NamesOf(options.Platform).Text;
}

std::string SizeText(const TForm1& form) {
  return std::to_string(form.Pic1->Width()) + "x" + std::to_string(form.Pic1->Height());
}

std::string Title(const TForm1& form, const BenchOptions& options) {
  return SizeText(form) + " pictures, " + std::to_string(MeasuredDepth()) + "-bit display (" +
         Display::Current().Format().Describe() + "), " + PlatformText(options);
}

bool SoakAll(TForm1& form, const BenchOptions& options) {
  std::printf("\nsoak: %d frames per method after %d warm-up frames, heap in use in bytes\n",
              SoakFrames, SoakWarmUpFrames);
  std::printf("%-7s %7s %7s %10s %10s %10s %9s %9s\n", "method", "frames", "errors", "warm", "half",
              "end", "growth", "B/frame");
  bool flat = true;
  for (const std::string& method : options.Methods) {
    const SoakResult r = RunSoak(form, method);
    if (!r.Available) {
      std::printf("%-7s not in the method list\n", method.c_str());
      continue;
    }
    flat = flat && !r.GrowsSteadily();
    std::printf("%-7s %7d %7d %10lld %10lld %10lld %+9lld %9.2f%s\n", method.c_str(), r.Frames,
                r.Errors, static_cast<long long>(r.WarmBytes), static_cast<long long>(r.HalfBytes),
                static_cast<long long>(r.EndBytes), static_cast<long long>(r.GrowthBytes()),
                r.GrowthPerFrame(), r.GrowsSteadily() ? "  GROWS" : "");
  }
  std::printf("heap in use %s (tolerance %lld bytes per half)\n",
              flat ? "stays flat" : "GROWS steadily", static_cast<long long>(SoakToleranceBytes));
  return flat;
}

// Says on standard output what was written and on standard error what could not be, naming the
// option; false when a file could not be written.
bool Written(const char* option, const std::string& file, const std::string& problem) {
  const std::string name = file == StandardOutputName ? "standard output" : "'" + file + "'";
  if (problem.empty()) {
    std::printf("%s: %s\n", option, file == StandardOutputName ? name.c_str() : file.c_str());
    return true;
  }
  std::fflush(stdout);
  std::fprintf(stderr, "lumaris-bench: --%s: cannot write %s: %s\n", option, name.c_str(),
               problem.c_str());
  return false;
}

std::string ChartSubtitle(const BenchOptions& options, const BenchReport& report) {
  const SizeReport& size = report.Sizes.front();
  return std::to_string(size.Width) + "x" + std::to_string(size.Height) + " pictures, " +
         std::to_string(report.Depth) + "-bit display (" + report.Format + "), " +
         PlatformText(options) + "\nbuild: " + report.Build + ", lumaris-bench " + report.Version +
         "\nmedian of " + std::to_string(options.Repeat) + " fade(s) per level";
}

std::vector<SizedRuns> SizedRunsOf(const BenchReport& report) {
  std::vector<SizedRuns> all;
  for (const SizeReport& size : report.Sizes)
    if (!size.Runs.empty())
      all.push_back({std::to_string(size.Width) + "x" + std::to_string(size.Height), size.Runs});
  return all;
}

// The documents of every size at once, and the chart: of one size, frame time per level; of
// several, the cost per pixel against the size.
bool WriteOutputs(const BenchOptions& options, const BenchReport& report) {
  bool written = true;
  const std::vector<SizedRuns> sized = SizedRunsOf(report);
  if (!options.Chart.empty() && sized.size() == 1 && options.Sizes.size() < 2) {
    written = Written(
        "chart", options.Chart,
        WriteChart(options.Chart, ChartSubtitle(options, report), report.Sizes.front().Runs));
  } else if (!options.Chart.empty() && sized.size() >= 2) {
    const std::string subtitle = std::to_string(report.Depth) + "-bit display, " +
                                 PlatformText(options) + ", median frame of " +
                                 std::to_string(options.Repeat) + " fade(s)";
    written = Written("chart", options.Chart, WriteSizeChart(options.Chart, subtitle, sized));
  }
  if (!options.Csv.empty())
    written = Written("csv", options.Csv, WriteDocument(options.Csv, CsvText(report))) && written;
  if (!options.Json.empty())
    written =
        Written("json", options.Json, WriteDocument(options.Json, JsonText(report))) && written;
  return written;
}

// With the display gone, Qt cannot be asked for anything more: the documents of what was measured
// are written, the chart (drawn by Qt) is not.
void WriteWhenTheDisplayIsLost(const char*) {
  if (!RunOptions || Measured.Sizes.empty()) return;
  Measured.StoppedBy = "display lost";
  BenchOptions documents = *RunOptions;
  documents.Chart.clear();
  WriteOutputs(documents, Measured);
}

// Every method asked for that measured no frame, on standard error with the reason, and for one the
// list never held what the program said at start (such as the DirectDraw set-up's refusal). True
// when each measured some.
bool ReportUnmeasured(const std::vector<FadeRun>& runs,
                      const std::vector<std::string>& startMessages) {
  bool measured = true;
  for (const FadeRun& run : runs) {
    if (run.Unmeasured.empty()) continue;
    measured = false;
    std::string said;
    for (const std::string& text : startMessages)
      if (!run.Listed) said += " \"" + text + "\"";
    std::fprintf(stderr, "lumaris-bench: %s measured no frame: %s%s%s\n", run.Method.c_str(),
                 run.Unmeasured.c_str(),
                 said.empty() ? "" : "; the program said at start:", said.c_str());
  }
  return measured;
}

// The run's own figures, once, at its first size.
void StartReport(const BenchOptions& options, BenchReport& report) {
  if (!report.Version.empty()) return;
  report.Context = ReadRunContext();
  report.Platform = NamesOf(options.Platform).Option;
  report.Version = BenchVersion();
  report.Build = BuildDescription();
  report.Depth = MeasuredDepth();
  report.Format = Display::Current().Format().Describe();
  report.FramesPerFade = options.Frames;
  report.Repeat = options.Repeat;
  report.Warmup = options.Warmup;
}

void PrintProcessor(const RunContext& context) {
  const std::string clock = context.CpuMhz > 0
                                ? std::to_string(static_cast<int>(context.CpuMhz + 0.5)) + " MHz"
                                : "clock not told by the system";
  std::printf("processor: %s, %s, governor %s\n",
              context.CpuModel.empty() ? "not named" : context.CpuModel.c_str(), clock.c_str(),
              context.CpuGovernor.empty() ? "not told by the system" : context.CpuGovernor.c_str());
}

// The exit status of a run that a signal stopped: 128 and the signal's number, as a shell gives it.
int StoppedStatus() {
  return 128 + StopSignal();
}

// A frame drawn before the window system shows the window reaches no screen, and would be timed
// without its presentation: the fades start once it shows, or after a few seconds without.
void WaitUntilShowing(TForm& form) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  Application->ProcessMessages();
  while (!form.Showing() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Application->ProcessMessages();
  }
}

int RunBench(const BenchOptions& options, const DecodedPictures* pictures,
             RecordingMessageSink& sink, ProgressLine& progress) {
  Application->CreateForm(Form1, Form1Description());
  Form1->Show();
  WaitUntilShowing(*Form1);
  const std::vector<std::string> startMessages = sink.Texts();
  PrintMessages(sink);
  if (!Form1->Pic1 || !Form1->Pic2 || Form1->Pic1->Empty() || Form1->Pic2->Empty()) {
    // The form loads picture 1 first, and an error ends its creation there.
    const RunPicture failed = PictureOfRun(options, Form1->Pic1 ? 2 : 1);
    const std::string said = startMessages.empty() ? "" : ": \"" + startMessages.front() + "\"";
    std::fprintf(stderr, "lumaris-bench: the program did not load %s '%s'%s\n", failed.Role.c_str(),
                 failed.File.c_str(), said.c_str());
    return ExitUnusable;
  }
  StartReport(options, Measured);
  Measured.Sizes.emplace_back();
  const std::size_t index = Measured.Sizes.size() - 1;
  Measured.Sizes[index].Width = Form1->Pic1->Width();
  Measured.Sizes[index].Height = Form1->Pic1->Height();
  std::printf("Lumaris frame benchmark: %s, %d frames per fade, %d fade(s) per method",
              Title(*Form1, options).c_str(), options.Frames, options.Repeat);
  if (options.Warmup > 0) std::printf(" after %d untimed", options.Warmup);
  std::printf("\n");
  if (index == 0) PrintProcessor(Measured.Context);
  Measured.Sizes[index].PeakLoadedKiB = PeakResidentKiB();
  std::printf("peak resident memory with the pictures loaded: %lld KiB\n",
              static_cast<long long>(Measured.Sizes[index].PeakLoadedKiB));

  const FadeChecks checks{pictures, options.Reference, options.Warmup, &progress, SizeText(*Form1)};
  for (const std::string& method : options.Methods) {
    if (StopSignal() != 0) break;
    Measured.Sizes[index].Runs.emplace_back();
    RunFade(*Form1, method, options.Frames, options.Repeat, checks,
            Measured.Sizes[index].Runs.back());
  }
  SizeReport& size = Measured.Sizes[index];
  PrintMessages(sink);
  PrintTable(size.Runs);
  const bool verified = !pictures || PrintVerification(size.Runs);
  PrintThreadCpu(size.Runs);
  if (options.Reference) PrintReference(size.Runs);
  const std::string_view ddraw = RenderMethodOf(TRenderMethod::DDraw)->Name;
  for (const FadeRun& run : size.Runs)
    if (run.Method == ddraw) size.Breakdown = BreakdownOf(run.Parts);
  PrintDDrawBreakdown(size.Breakdown, MicroUnit());
  size.PeakAfterKiB = PeakResidentKiB();
  std::printf("peak resident memory after the fades: %lld KiB\n",
              static_cast<long long>(size.PeakAfterKiB));
  if (StopSignal() != 0) {
    std::printf(
        "stopped by %s after the frame under way: what was measured is written, marked "
        "incomplete\n",
        StopSignalName());
    return StoppedStatus();
  }
  const std::string tag = options.Sizes.empty() ? std::string() : SizeText(*Form1);
  if (!options.SaveFrames.empty() &&
      !SaveFrames(*Form1, options.Methods, options.Levels, options.SaveFrames, tag))
    return ExitUnwritten;
  const bool flat = !options.Soak || SoakAll(*Form1, options);
  PrintMessages(sink);
  if (!ReportUnmeasured(size.Runs, startMessages)) return ExitUnmeasured;
  return flat && verified ? 0 : 1;
}

// The folder of the tool, where the program's pictures lie beside it; empty when it is unknown, and
// the pictures then cannot be found.
std::string ToolFolder() {
  return ProgramFolder().value_or(std::string());
}

// The pictures the form loads, decoded again for --verify.
std::optional<DecodedPictures> PicturesToVerify(const BenchOptions& options,
                                                const PictureFolder* folder) {
  if (!options.Verify) return std::nullopt;
  return DecodePictures(folder ? folder->Path() : ToolFolder(),
                        {PictureOfRun(options, 1).File, PictureOfRun(options, 2).File});
}

// One run per --size, each on a fresh form with both pictures scaled to it; then the figures of
// every size side by side.
int RunSizes(const BenchOptions& options, RecordingMessageSink& sink, ProgressLine& progress) {
  const std::string pic1 = options.Pic1.empty() ? ToolFolder() + "Velkora1.jpg" : options.Pic1;
  const std::string pic2 = options.Pic2.empty() ? ToolFolder() + "k&t.jpg" : options.Pic2;
  int status = 0;
  for (const PictureSize& size : options.Sizes) {
    if (StopSignal() != 0) break;
    const PictureFolder folder(pic1, pic2, size);
    TForm1::PictureFolderOverride = folder.Path();
    const std::optional<DecodedPictures> pictures = PicturesToVerify(options, &folder);
    status = std::max(status, RunBench(options, pictures ? &*pictures : nullptr, sink, progress));
    Application->DestroyForms();
    PrintMessages(sink);
    std::printf("\n");
  }
  const std::vector<SizedRuns> all = SizedRunsOf(Measured);
  if (all.size() < 2) return status;
  std::printf(
      "every size, %d-bit display, %s: median frame (%s) / cost per pixel (ns) / "
      "blend's share / frame over the floor\n",
      MeasuredDepth(), PlatformText(options).c_str(), MicroUnit());
  PrintSizeTable(all);
  return status;
}

// Every size's documents at once, after the last (or after the signal that stopped the run).
int WriteMeasured(const BenchOptions& options, int status) {
  if (Measured.Sizes.empty()) return status;
  if (StopSignal() != 0) {
    Measured.StoppedBy = StopSignalName();
    status = StoppedStatus();
  }
  if (!WriteOutputs(options, Measured)) return std::max(status, ExitUnwritten);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const BenchCommandLine command = ParseBenchCommandLine(arguments);
  std::fputs(command.Output.c_str(), stdout);
  std::fputs(command.Error.c_str(), stderr);
  if (!command.Options) return command.Status;
  const std::optional<BenchOptions>& options = command.Options;
  KeepStandardOutputForTheDocument(*options);
  if (const std::string why = WhyTheRunCannotStart(*options); !why.empty()) {
    std::fprintf(stderr, "lumaris-bench: %s\n", why.c_str());
    return ExitUnusable;
  }
  // Headless unless a real window is asked for: then the display is the window system's.
  setenv("QT_QPA_PLATFORM", NamesOf(options->Platform).Qt, 1);
  // Qt's Wayland client asks its EGL buffer integration whether it can draw window decorations,
  // and that loads Mesa and its compiler (some 55 MB resident) into a program that draws only into
  // shared-memory buffers. The benchmark's window needs no title bar; a setting of the user's
  // stands.
  if (options->Platform == BenchPlatform::Wayland)
    setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 0);
  if (options->Platform == BenchPlatform::Offscreen) Display::Install(options->Format);
  RecordingMessageSink sink;
  SetMessageSink(&sink);
  RunOptions = &*options;
  HandleQtMessages(ExitDisplayLost, WriteWhenTheDisplayIsLost);
  CatchStopSignals();
  RecordDDrawFrames();
  ProgressLine progress(!options->Quiet);
  // As the program does, before Qt starts and maps its plugins: the frames are timed on its heap.
  KeepFreedBlocksForReuse();
  Application->Initialize();
  int status = 0;
  try {
    if (!options->Sizes.empty()) {
      status = RunSizes(*options, sink, progress);
    } else {
      std::unique_ptr<PictureFolder> folder;
      if (!options->Pic1.empty())
        folder = std::make_unique<PictureFolder>(options->Pic1, options->Pic2);
      if (folder) TForm1::PictureFolderOverride = folder->Path();
      const std::optional<DecodedPictures> pictures = PicturesToVerify(*options, folder.get());
      status = RunBench(*options, pictures ? &*pictures : nullptr, sink, progress);
    }
    status = WriteMeasured(*options, status);
  } catch (const std::exception& error) {
    // The tool's own files: the pictures' temporary copies, scaled for --size.
    std::fprintf(stderr, "lumaris-bench: %s\n", error.what());
    status = ExitUnwritten;
  }
  Application->DestroyForms();
  PrintMessages(sink);
  SetMessageSink(nullptr);
  return status;
}
