#pragma once
#include <map>
#include <string>

// CPU time of the process's threads, to show whether any thread but the user-interface thread
// worked during a run: the program promises to do all its work on its one thread.
struct ThreadCpu {
  double UiSeconds = 0;     // the thread that made this reading, the user-interface thread
  double OtherSeconds = 0;  // every other thread of the process that is alive at the reading
  std::map<std::string, double> OtherByName;  // the same by thread name ("Thread (pooled)", ...)
};

// Time on the CPU so far, from the scheduler's statistics of each thread.
ThreadCpu ReadThreadCpu();
// The time from `before` to `after`; a thread that started in between counts from 0.
ThreadCpu CpuBetween(const ThreadCpu& before, const ThreadCpu& after);
// Adds the times of `part` to `total`, thread name by thread name.
void AddCpu(ThreadCpu& total, const ThreadCpu& part);
