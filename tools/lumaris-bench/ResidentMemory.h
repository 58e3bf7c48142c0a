#pragma once
// Resident memory of this process, from /proc/self/status.
#include <cstdint>

// VmRSS: what is resident now, in KiB (0 when it can't be read).
std::int64_t ResidentKiB();
// VmHWM: the peak resident memory so far, in KiB.
std::int64_t PeakResidentKiB();
