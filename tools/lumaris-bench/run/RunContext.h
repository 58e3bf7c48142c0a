#pragma once
// Where and when a run took place, for the JSON document's context block (as Google Benchmark
// records it): figures from another machine, or one that was busy, can then be told apart.
#include <array>
#include <string>

struct RunContext {
  std::string Date;  // local time with its offset from UTC, ISO 8601
  std::string HostName;
  std::string Executable;
  std::string CpuModel;  // the first "model name" of /proc/cpuinfo; empty when there is none
  int Cpus = 0;          // online processors
  int CpusAllowed = 0;   // of those, the ones the tool may run on
  // The first processor's clock in MHz (the frequency driver's, else /proc/cpuinfo's "cpu MHz");
  // < 0 where the system does not tell it.
  double CpuMhz = -1;
  std::string CpuGovernor;  // the frequency driver's governor; empty where there is none
  std::array<double, 3> LoadAverage{};  // over 1, 5 and 15 minutes, at the start of the run
  std::string QtVersion;
  std::string Compiler;
  std::string BuildType;
};

// Read at the start of the run.
RunContext ReadRunContext();
