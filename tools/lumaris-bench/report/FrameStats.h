#pragma once
// Figures of a run: frame time quantiles, throughput and the kernel's share, as a table.
#include <map>
#include <string>
#include <vector>

#include "FadeRun.h"

struct FrameStats {
  int Frames = 0;
  double MinMicros = 0;
  double MedianMicros = 0;
  double MaxMicros = 0;
  double MeanMicros = 0;
  double StddevMicros = -1;  // the sample standard deviation; < 0 with fewer than two frames
  double MeanFps = 0;        // frames over the total time of all of them
  double BestFps = 0;        // of the fastest single fade
  // The median over the frames of each frame's share that its blend (table and kernel, timed
  // alone at its level) takes, each share at most 1; < 0 when not measured.
  double BlendShare = -1;
  double FloorMicros = -1;       // median two-read-one-write pass; < 0 when not measured
  double FrameOverFloor = -1;    // the median frame over it
  double NanosPerPixel = 0;      // of the median frame
  double OtherCpuShare = 0;      // other threads' CPU time over the user-interface thread's
  double PresentDoneMicros = 0;  // median, until the window system had read the frame's pixels
};

double Median(std::vector<double> values);
// The sample standard deviation (over n - 1, as hyperfine and Google Benchmark give it); < 0 for
// fewer than two values.
double SampleStddev(const std::vector<double>& values);
FrameStats StatsOf(const FadeRun& run);
// The median frame time at each level.
std::map<int, double> MedianByLevel(const FadeRun& run);
// "µs" where the locale's characters are UTF-8 (LC_ALL, then LC_CTYPE, then LANG), else "us".
const char* MicroUnit();
// What takes `bytes` of output shows as: the bytes less UTF-8's continuation bytes.
std::size_t ShownWidth(const std::string& text);
void PrintTable(const std::vector<FadeRun>& runs);
// How many times faster the fastest method's median frame is than each other one's:
// "DDraw 21× faster than Pixel, 1.2× DIBits"; empty with fewer than two methods measured.
std::string RatioLine(const std::vector<FadeRun>& runs);
// Which threads worked during the fades of all runs.
void PrintThreadCpu(const std::vector<FadeRun>& runs);

// The runs of one picture size.
struct SizedRuns {
  std::string Size;  // WIDTHxHEIGHT
  std::vector<FadeRun> Runs;
};
// One row per size, and per method its median frame, cost per pixel and kernel's share.
void PrintSizeTable(const std::vector<SizedRuns>& sizes);
// The table kernel's and the exact reference kernel's median times per method, and their ratio.
void PrintReference(const std::vector<FadeRun>& runs);
