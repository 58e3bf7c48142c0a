/*
 * Keeps one countdown per GdiCall, which FailGdiCall sets and ConsumeGdiFault runs down to zero.
 */
#include "GdiTestHooks.h"

#include <array>

namespace {

std::array<int, 4>& Pending() {
  static std::array<int, 4> pending{};
  return pending;
}

}  // namespace

void FailGdiCall(GdiCall call, int times) {
  // Replaces the pending count; a negative one becomes 0.
  Pending()[static_cast<int>(call)] = times > 0 ? times : 0;
}

void ClearGdiFaults() {
  Pending().fill(0);
}

bool ConsumeGdiFault(GdiCall call) {
  int& pending = Pending()[static_cast<int>(call)];
  if (pending == 0) return false;
  --pending;
  return true;
}
