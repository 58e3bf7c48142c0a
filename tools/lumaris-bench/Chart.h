#pragma once
// A PNG chart of frame time per fade level for each method.
#include <string>
#include <vector>

#include "FadeRun.h"

// Writes the chart; false when the file can't be written. `title` heads it.
bool WriteChart(const std::string& file, const std::string& title,
                const std::vector<FadeRun>& runs);
