#pragma once
// A PNG chart of each method's cost per pixel against the picture size, both on log scales: a
// method whose cost grows with the picture shows a rising line, one that scales shows a flat one.
#include <string>
#include <vector>

#include "FrameStats.h"

// Writes the chart; returns why when it can't be drawn or written, empty when written. `subtitle`
// names the display.
std::string WriteSizeChart(const std::string& file, const std::string& subtitle,
                           const std::vector<SizedRuns>& sizes);
