#pragma once
// Figures of a run: frame time quantiles, throughput and the kernel's share, as a table.
#include <map>
#include <vector>

#include "FadeRun.h"

struct FrameStats {
  int Frames = 0;
  double MinMicros = 0;
  double MedianMicros = 0;
  double MaxMicros = 0;
  double Fps = 0;           // frames over the total time of all of them
  double BestFps = 0;       // of the fastest single fade
  double KernelShare = -1;  // kernel time over frame time; < 0 when not measured
};

double Median(std::vector<double> values);
FrameStats StatsOf(const FadeRun& run);
// The median frame time at each level.
std::map<int, double> MedianByLevel(const FadeRun& run);
void PrintTable(const std::vector<FadeRun>& runs);
