/*
 * Gathers facts about the machine, the process and the build into one record. Each is read on its
 * own, and one the system does not give ends as an empty string, 0 or -1 instead of stopping the
 * run.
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

// The value of the first line of /proc/cpuinfo that starts with `key`; empty when none does.
std::string CpuInfo(const std::string& key) {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    // Matches only at the start of the line.
    if (line.rfind(key, 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const auto start = line.find_first_not_of(' ', colon + 1);
    // A key with nothing after its colon gives an empty value; substr would throw on npos.
    return start == std::string::npos ? std::string() : line.substr(start);
  }
  return {};
}

// Empty when the file cannot be opened.
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

double CpuMhz() {
  const std::string khz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/scaling_cur_freq");
  char* end = nullptr;
  const double driver = std::strtod(khz.c_str(), &end);
  // The driver's figure is in kHz: 2400000 becomes 2400 MHz. If end has not moved, no number was
  // read, and /proc/cpuinfo is asked instead.
  if (!khz.empty() && end != khz.c_str() && driver > 0) return driver / 1000;
  const std::string mhz = CpuInfo("cpu MHz");
  const double info = std::strtod(mhz.c_str(), &end);
  return !mhz.empty() && end != mhz.c_str() && info > 0 ? info : -1;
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
  // With a fixed offset set, ISODate writes it out, as in +02:00; plain local time would lack it.
  context.Date = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toStdString();
  context.HostName = QSysInfo::machineHostName().toStdString();
  // Passing an error code keeps read_symlink from throwing; the path is then empty.
  std::error_code unknown;
  context.Executable = std::filesystem::read_symlink("/proc/self/exe", unknown).string();
  context.CpuModel = CpuInfo("model name");
  context.CpuMhz = CpuMhz();
  context.CpuGovernor = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor");
  context.Cpus = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  context.CpusAllowed = CpusAllowed();
  // Fewer than three averages count as none, so no partly filled set is kept.
  if (getloadavg(context.LoadAverage.data(), 3) != 3) context.LoadAverage = {-1, -1, -1};
  context.QtVersion = QtVersion();
  context.Compiler = CompilerDescription();
  context.BuildType = BuildType();
  return context;
}
