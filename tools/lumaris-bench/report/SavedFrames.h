#pragma once
// --save-frames: a PNG of each method's result at chosen levels, for a person to look at.
#include <string>
#include <vector>

class TForm1;

// Renders each level with each method (untimed) and writes "<folder>/<method>-<level>.png",
// the level in three digits, with "-<tag>" before the level when a tag is given. False when a
// file can't be written or a result can't be read.
bool SaveFrames(TForm1& form, const std::vector<std::string>& methods,
                const std::vector<int>& levels, const std::string& folder,
                const std::string& tag = {});
