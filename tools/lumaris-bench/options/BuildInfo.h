#pragma once
// What build of the tool is running, for --version and the chart.
#include <string>

// The tool's version number.
std::string BenchVersion();
// Build type, compiler and Qt version, such as "RelWithDebInfo, GCC 12.2.0, Qt 6.4.2".
std::string BuildDescription();
// Its parts: "RelWithDebInfo", "GCC 12.2.0", and the Qt the tool runs with, "6.4.2".
std::string BuildType();
std::string CompilerDescription();
std::string QtVersion();
