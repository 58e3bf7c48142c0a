/*
 * Looks up one number by field name in the kernel's status text, giving 0 when no line starts with
 * that name.
 */
#include "ResidentMemory.h"

#include <fstream>
#include <string>

namespace {

std::int64_t StatusFieldKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1));
  }
  return 0;
}

}  // namespace

std::int64_t PeakResidentKiB() {
  return StatusFieldKiB("VmHWM");
}
