#pragma once
// The command line of the frame benchmark. Every option is one entry of the table in
// BenchOptions.cpp: its names, value name, help text and the function that checks and stores it.
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "PixelFormat.h"

// Both pictures are scaled to this size before a run.
struct PictureSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const PictureSize&) const = default;
};

enum class BenchPlatform { Offscreen, X11, Wayland };

// The names of the methods, as the method list shows them.
const std::vector<std::string>& BenchMethodNames();

struct BenchOptions {
  std::string Pic1;  // empty: the program's own pictures beside the tool
  std::string Pic2;
  int Depth = 32;
  PixelFormat Format = PixelFormat::Rgb32();
  std::vector<std::string> Methods = BenchMethodNames();  // in the order to run them
  std::string Chart;  // PNG file of frame time per level; empty: none
  std::string Csv;    // frame rows and the summary as CSV; empty: none, "-": standard output
  std::string Json;   // the same as one JSON document; empty: none, "-": standard output
  int Frames = 128;   // per fade; past 128 the level runs back down and up again
  int Repeat = 1;
  int Warmup = 0;                  // untimed fades per method before the timed ones
  bool Quiet = false;              // no progress line
  bool Verify = false;             // check every frame's result against the blend rule
  std::vector<PictureSize> Sizes;  // one run per size, in the order given; empty: as loaded
  // X11: a real window on the X server named by DISPLAY, whose depth is the depth measured.
  // Wayland: a real window on the compositor named by WAYLAND_DISPLAY, at 32 bits.
  BenchPlatform Platform = BenchPlatform::Offscreen;
  bool DepthGiven = false;
  bool Reference = false;  // time an exact kernel beside each table kernel
  std::string SaveFrames;  // folder for a PNG of each method's result per level; empty: none
  std::vector<int> Levels = {0, 32, 64, 96, 128};  // of the saved frames
  bool LevelsGiven = false;
  bool Soak = false;
};

// The name that stands for standard output as --csv and --json.
inline constexpr const char* StandardOutputName = "-";

// What the command line asks for: the options to run with, or a text to print and a status to
// exit with (help and version on stdout with status 0, an error on stderr with status 2).
struct BenchCommandLine {
  std::optional<BenchOptions> Options;
  int Status = 0;
  std::string Output;
  std::string Error;
};

// Parses and checks every argument (arguments[0] is the program) before any work starts: values,
// ranges, and that given files can be read or written.
BenchCommandLine ParseBenchCommandLine(const QStringList& arguments);

// The version the tool reports, with the build it belongs to.
std::string BenchVersionText();
