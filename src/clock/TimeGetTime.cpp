#include "TimeGetTime.h"

#include <chrono>
#include <utility>

namespace {

std::function<DWORD()>& TimeSource() {
  static std::function<DWORD()> source;
  return source;
}

}  // namespace

DWORD timeGetTime() {
  if (const auto& source = TimeSource()) return source();
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The platform's timer is a 32-bit millisecond count that wraps after about 49.7 days; the
  // truncation keeps exactly that behaviour, so differences taken in unsigned arithmetic hold.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SetTimeSourceForTesting(std::function<DWORD()> source) {
  TimeSource() = std::move(source);
}
