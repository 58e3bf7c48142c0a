#pragma once
// Resident memory of this process, from /proc/self/status.
#include <cstdint>

// VmHWM: the peak resident memory so far, in KiB.
std::int64_t PeakResidentKiB();
