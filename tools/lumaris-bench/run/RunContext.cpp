/*
 * Collects the facts about machine, process and build that a benchmark result needs to be
 * comparable later. Values that can't be read become an empty text, 0 or -1 instead of stopping
 * the run.
 */
#include "RunContext.h"

#include <sched.h>
#include <unistd.h>

#include <QDateTime>
#include <QSysInfo>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BuildInfo.h"

namespace {

std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    // The first processor with a model name speaks for all of them.
    if (line.rfind("model name", 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const auto start = line.find_first_not_of(' ', colon + 1);
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return {};
}

int CpusAllowed() {
  cpu_set_t set;
  CPU_ZERO(&set);
  return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

}  // namespace

RunContext ReadRunContext() {
  RunContext context;
  const QDateTime now = QDateTime::currentDateTime();
  // A plain local time would be written without its offset; the conversion adds it, as in +02:00.
  context.Date = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toStdString();
  context.HostName = QSysInfo::machineHostName().toStdString();
  std::error_code unknown;
  context.Executable = std::filesystem::read_symlink("/proc/self/exe", unknown).string();
  context.CpuModel = CpuModel();
  context.Cpus = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  context.CpusAllowed = CpusAllowed();
  // Marks the load as unknown, since 0 is a real load.
  if (getloadavg(context.LoadAverage.data(), 3) != 3) context.LoadAverage = {-1, -1, -1};
  context.QtVersion = QtVersion();
  context.Compiler = CompilerDescription();
  context.BuildType = BuildType();
  return context;
}
