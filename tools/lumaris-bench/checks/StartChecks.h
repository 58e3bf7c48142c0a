#pragma once
// What is checked after the command line and before any work: the pictures, and with
// --platform x11 the X server.
#include <string>

struct BenchOptions;

// Why the run cannot start, as one line naming the picture as given or the display; empty when it
// can.
std::string WhyTheRunCannotStart(const BenchOptions& options);
