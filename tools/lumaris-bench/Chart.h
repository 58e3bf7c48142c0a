#pragma once
// A PNG chart of frame time per fade level for each method.
#include <string>
#include <vector>

#include "FadeRun.h"

// Writes the chart; false when the file can't be written. The lines of `subtitle` (at most
// three, parted by '\n') stand under its title: what display, size and build it measured.
bool WriteChart(const std::string& file, const std::string& subtitle,
                const std::vector<FadeRun>& runs);
