/*
 * Adds up the time that the process's threads have spent on the CPU, with the calling thread kept
 * apart from the others. Each reading is a running total, so a caller takes one before and one
 * after a run, subtracts them with CpuBetween and can sum several such differences with AddCpu.
 * Both readings must be made on the same thread, since the caller's thread id decides what counts
 * as UiSeconds.
 */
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
  // A thread that ends during the directory walk leaves nothing to read and counts as 0.
  return file ? nanoseconds / 1e9 : 0;
}

std::string NameOf(const std::filesystem::path& task) {
  std::ifstream file(task / "comm");
  std::string name;
  std::getline(file, name);
  return name;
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
    else {
      cpu.OtherSeconds += seconds;
      // Threads with the same name are summed in one entry.
      cpu.OtherByName[NameOf(task.path())] += seconds;
    }
  }
  return cpu;
}

ThreadCpu CpuBetween(const ThreadCpu& before, const ThreadCpu& after) {
  // A thread that ended in between takes its time with it, so the other threads' sum can fall.
  ThreadCpu between{after.UiSeconds - before.UiSeconds,
                    std::max(0.0, after.OtherSeconds - before.OtherSeconds),
                    {}};
  for (const auto& [name, seconds] : after.OtherByName) {
    const auto earlier = before.OtherByName.find(name);
    const double spent = seconds - (earlier == before.OtherByName.end() ? 0 : earlier->second);
    if (spent > 0) between.OtherByName[name] = spent;
  }
  return between;
}

void AddCpu(ThreadCpu& total, const ThreadCpu& part) {
  total.UiSeconds += part.UiSeconds;
  total.OtherSeconds += part.OtherSeconds;
  for (const auto& [name, seconds] : part.OtherByName) total.OtherByName[name] += seconds;
}
