#pragma once
// What a run measured, as machine-readable files: CSV (one table, one row per record, every size
// under one header) and JSON (one document holding every size). The manual page describes both
// shapes.
#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

#include "DDrawBreakdown.h"
#include "FadeRun.h"
#include "RunContext.h"

// The figures of one picture size.
struct SizeReport {
  int Width = 0;  // picture 1's
  int Height = 0;
  std::vector<FadeRun> Runs;
  DDrawBreakdown Breakdown;
  std::int64_t PeakLoadedKiB = 0;  // peak resident memory with the pictures loaded
  std::int64_t PeakAfterKiB = 0;   // and after the fades
};

struct BenchReport {
  RunContext Context;
  std::string Platform;  // "offscreen", "x11" or "wayland"
  std::string Version;
  std::string Build;
  int Depth = 0;
  std::string Format;  // the display's pixel format, described
  int FramesPerFade = 0;
  int Repeat = 0;
  int Warmup = 0;
  std::vector<SizeReport> Sizes;  // in the order run
  std::string StoppedBy;          // the signal that stopped the run early; empty when complete
};

// The documents, to be written whole.
QByteArray CsvText(const BenchReport& report);
QByteArray JsonText(const BenchReport& report);
