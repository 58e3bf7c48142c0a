// The frame benchmark: the real form on the offscreen platform with the display format asked for,
// the real renderers and stand-ins, each method run over the fade up with every frame timed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "BenchReport.h"
#include "BuildInfo.h"
#include "Chart.h"
#include "DDrawBreakdown.h"
#include "Display.h"
#include "FadeRun.h"
#include "FrameStats.h"
#include "LumarisU.h"
#include "MessageSink.h"
#include "PictureFolder.h"
#include "ProgramFolder.h"
#include "RecordingMessageSink.h"
#include "ResidentMemory.h"
#include "SavedFrames.h"
#include "SizeChart.h"
#include "Soak.h"
#include "TApplication.h"
#include "VerifyTable.h"

namespace {

void PrintMessages(RecordingMessageSink& sink) {
  for (const std::string& text : sink.Texts()) std::printf("message: \"%s\"\n", text.c_str());
  sink.Messages.clear();
}

// The depth measured: the one asked for offscreen, the X server's on x11.
int MeasuredDepth() {
  const PixelFormat& format = Display::Current().Format();
  return format == PixelFormat::Rgb555() ? 15 : static_cast<int>(format.RGBBitCount);
}

// Qt's name of each platform and how the results name the window measured.
struct PlatformNames {
  const char* Qt;
  const char* Text;
};

PlatformNames NamesOf(BenchPlatform platform) {
  if (platform == BenchPlatform::X11) return {"xcb", "a window on the X server"};
  if (platform == BenchPlatform::Wayland) return {"wayland", "a window on the Wayland compositor"};
  return {"offscreen", "offscreen"};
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

bool WriteOutputs(const BenchOptions& options, const BenchReport& report) {
  bool written = true;
  const auto write = [&written](const std::string& file, const char* what, bool ok) {
    if (file.empty()) return;
    if (ok) {
      std::printf("%s: %s\n", what, file.c_str());
    } else {
      std::fprintf(stderr, "lumaris-bench: cannot write %s\n", file.c_str());
      written = false;
    }
  };
  // With several sizes the chart is the one of cost per pixel against size, drawn at the end.
  if (!options.Chart.empty() && options.Sizes.size() < 2) {
    const std::string subtitle = Title(*Form1, options) + "\nbuild: " + report.Build +
                                 ", lumaris-bench " + report.Version + "\nmedian of " +
                                 std::to_string(options.Repeat) + " fade(s) per level";
    write(options.Chart, "chart", WriteChart(options.Chart, subtitle, report.Runs));
  }
  if (!options.Csv.empty()) write(options.Csv, "csv", WriteCsv(options.Csv, report));
  if (!options.Json.empty()) write(options.Json, "json", WriteJson(options.Json, report));
  return written;
}

BenchReport StartReport(const BenchOptions& options) {
  BenchReport report;
  report.Version = BenchVersion();
  report.Build = BuildDescription();
  report.Depth = MeasuredDepth();
  report.Format = Display::Current().Format().Describe();
  report.Width = Form1->Pic1->Width();
  report.Height = Form1->Pic1->Height();
  report.FramesPerFade = options.Frames;
  report.Repeat = options.Repeat;
  return report;
}

int RunBench(const BenchOptions& options, const DecodedPictures* pictures,
             RecordingMessageSink& sink, SizedRuns& sized) {
  Application->CreateForm(Form1, Form1Description());
  Form1->Show();
  Application->ProcessMessages();
  PrintMessages(sink);
  if (!Form1->Pic1 || !Form1->Pic2 || Form1->Pic1->Empty() || Form1->Pic2->Empty()) {
    std::fprintf(stderr, "lumaris-bench: the pictures did not load\n");
    return 1;
  }
  BenchReport report = StartReport(options);
  std::printf("Lumaris frame benchmark: %s, %d frames per fade, %d fade(s) per method\n",
              Title(*Form1, options).c_str(), options.Frames, options.Repeat);
  report.PeakLoadedKiB = PeakResidentKiB();
  std::printf("peak resident memory with the pictures loaded: %lld KiB\n",
              static_cast<long long>(report.PeakLoadedKiB));

  for (const std::string& method : options.Methods) {
    report.Runs.push_back(
        RunFade(*Form1, method, options.Frames, options.Repeat, {pictures, options.Reference}));
  }
  PrintMessages(sink);
  PrintTable(report.Runs);
  const bool verified = !pictures || PrintVerification(report.Runs);
  PrintThreadCpu(report.Runs);
  if (options.Reference) PrintReference(report.Runs);
  if (std::find(options.Methods.begin(), options.Methods.end(), "DDraw") != options.Methods.end())
    report.Breakdown = MeasureDDrawBreakdown(*Form1);
  PrintDDrawBreakdown(report.Breakdown);
  report.PeakAfterKiB = PeakResidentKiB();
  std::printf("peak resident memory after the fades: %lld KiB\n",
              static_cast<long long>(report.PeakAfterKiB));
  sized = {SizeText(*Form1), report.Runs};
  if (!WriteOutputs(options, report)) return 1;
  const std::string tag = options.Sizes.empty() ? std::string() : SizeText(*Form1);
  if (!options.SaveFrames.empty() &&
      !SaveFrames(*Form1, options.Methods, options.Levels, options.SaveFrames, tag))
    return 1;
  const bool flat = !options.Soak || SoakAll(*Form1, options);
  PrintMessages(sink);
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
  return DecodePictures(folder ? folder->Path() : ToolFolder());
}

// One run per --size, each on a fresh form with both pictures scaled to it; then the figures of
// every size side by side, and their chart.
int RunSizes(const BenchOptions& options, RecordingMessageSink& sink) {
  const std::string pic1 = options.Pic1.empty() ? ToolFolder() + "Velkora1.jpg" : options.Pic1;
  const std::string pic2 = options.Pic2.empty() ? ToolFolder() + "k&t.jpg" : options.Pic2;
  std::vector<SizedRuns> all;
  int status = 0;
  for (const PictureSize& size : options.Sizes) {
    const PictureFolder folder(pic1, pic2, size);
    TForm1::PictureFolderForTesting = folder.Path();
    const std::optional<DecodedPictures> pictures = PicturesToVerify(options, &folder);
    SizedRuns sized;
    status = std::max(status, RunBench(options, pictures ? &*pictures : nullptr, sink, sized));
    Application->DestroyForms();
    PrintMessages(sink);
    if (!sized.Runs.empty()) all.push_back(sized);
    std::printf("\n");
  }
  if (all.size() < 2) return status;
  std::printf(
      "every size, %d-bit display, %s: median frame (us) / cost per pixel (ns) / "
      "kernel's share\n",
      MeasuredDepth(), PlatformText(options).c_str());
  PrintSizeTable(all);
  if (!options.Chart.empty()) {
    const std::string subtitle = std::to_string(MeasuredDepth()) + "-bit display, " +
                                 PlatformText(options) + ", median frame of " +
                                 std::to_string(options.Repeat) + " fade(s)";
    if (!WriteSizeChart(options.Chart, subtitle, all)) {
      std::fprintf(stderr, "lumaris-bench: cannot write %s\n", options.Chart.c_str());
      return 1;
    }
    std::printf("chart: %s\n", options.Chart.c_str());
  }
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
  // Headless unless a real window is asked for: then the display is the window system's.
  setenv("QT_QPA_PLATFORM", NamesOf(options->Platform).Qt, 1);
  if (options->Platform == BenchPlatform::Offscreen) Display::Install(options->Format);
  RecordingMessageSink sink;
  SetMessageSink(&sink);
  Application->Initialize();
  int status = 0;
  try {
    if (!options->Sizes.empty()) {
      status = RunSizes(*options, sink);
    } else {
      std::unique_ptr<PictureFolder> folder;
      if (!options->Pic1.empty())
        folder = std::make_unique<PictureFolder>(options->Pic1, options->Pic2);
      if (folder) TForm1::PictureFolderForTesting = folder->Path();
      const std::optional<DecodedPictures> pictures = PicturesToVerify(*options, folder.get());
      SizedRuns ignored;
      status = RunBench(*options, pictures ? &*pictures : nullptr, sink, ignored);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "lumaris-bench: %s\n", error.what());
    status = 1;
  }
  Application->DestroyForms();
  PrintMessages(sink);
  SetMessageSink(nullptr);
  return status;
}
