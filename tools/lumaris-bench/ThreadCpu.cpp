#include "ThreadCpu.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The first field of a thread's schedstat: nanoseconds spent on the CPU.
double SecondsOnCpu(const std::filesystem::path& task) {
  std::ifstream file(task / "schedstat");
  double nanoseconds = 0;
  file >> nanoseconds;
  return file ? nanoseconds / 1e9 : 0;
}

}  // namespace

ThreadCpu ReadThreadCpu() {
  ThreadCpu cpu;
  const std::string self = std::to_string(gettid());
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    const double seconds = SecondsOnCpu(task.path());
    if (task.path().filename() == self)
      cpu.UiSeconds += seconds;
    else
      cpu.OtherSeconds += seconds;
  }
  return cpu;
}

ThreadCpu CpuBetween(const ThreadCpu& before, const ThreadCpu& after) {
  // A thread that ended in between takes its time with it, so the other threads' sum can fall.
  return {after.UiSeconds - before.UiSeconds,
          std::max(0.0, after.OtherSeconds - before.OtherSeconds)};
}
