#pragma once
// The table of --verify: per method, the frames checked and the pixels that differ.
#include <vector>

#include "FadeRun.h"

// Prints it; true when every checked frame matched and every method's result could be read.
bool PrintVerification(const std::vector<FadeRun>& runs);
