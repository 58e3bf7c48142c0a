#pragma once
// The milliseconds timeGetTime reads, at their full width. A seam chosen at link time: the
// program links SteadyClock.cpp (the steady clock), the tests a clock they can set
// (tests/hooks/TestClock.cpp), so the program's timer carries no test check.
#include <cstdint>

std::int64_t ClockMilliseconds();
