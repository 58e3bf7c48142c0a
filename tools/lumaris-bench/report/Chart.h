#pragma once
// A PNG chart of frame time per fade level for each method.
#include <string>
#include <vector>

#include "FadeRun.h"

// Writes the chart; returns why when the file can't be written, empty when written. The lines of
// `subtitle` (at most three, parted by '\n') stand under its title: what display, size and build it
// measured.
std::string WriteChart(const std::string& file, const std::string& subtitle,
                       const std::vector<FadeRun>& runs);
