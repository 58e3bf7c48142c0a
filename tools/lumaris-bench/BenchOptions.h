#pragma once
// The command line of the frame benchmark.
#include <optional>
#include <string>

#include "PixelFormat.h"

struct BenchOptions {
  std::string Pic1;  // empty: the program's own pictures beside the tool
  std::string Pic2;
  int Depth = 32;
  PixelFormat Format = PixelFormat::Rgb32();
  std::string Chart;  // PNG file of frame time per level; empty: none
  int Frames = 128;   // per fade; past 128 the level runs back down and up again
  int Repeat = 1;
  bool Soak = false;
  int SoakFrames = 1000;
};

// Parses the arguments; on a bad one prints why and the usage, and returns nothing.
std::optional<BenchOptions> ParseBenchOptions(int argc, char** argv);
