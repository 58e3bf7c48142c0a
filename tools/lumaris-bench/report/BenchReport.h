#pragma once
// What a run measured, as machine-readable files: CSV (one table, one row per record) and JSON
// (one document). The manual page describes both shapes.
#include <QByteArray>
#include <cstdint>
#include <string>
#include <vector>

#include "DDrawBreakdown.h"
#include "FadeRun.h"
#include "RunContext.h"

struct BenchReport {
  RunContext Context;
  std::string Platform;  // "offscreen" or "x11"
  std::string Version;
  std::string Build;
  int Depth = 0;
  std::string Format;  // the display's pixel format, described
  int Width = 0;       // picture 1's
  int Height = 0;
  int FramesPerFade = 0;
  int Repeat = 0;
  std::vector<FadeRun> Runs;
  DDrawBreakdown Breakdown;
  std::int64_t PeakLoadedKiB = 0;  // peak resident memory with the pictures loaded
  std::int64_t PeakAfterKiB = 0;   // and after the fades
};

// The documents, to be written whole.
QByteArray CsvText(const BenchReport& report);
QByteArray JsonText(const BenchReport& report);
