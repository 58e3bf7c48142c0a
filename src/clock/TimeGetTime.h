#pragma once
// The multimedia timer: milliseconds from a steady clock as an unsigned 32-bit value that wraps.
#include <functional>

#include "WinTypes.h"

DWORD timeGetTime();

// Tests replace the clock (to reach the wrap, or to make frame times exact); an empty function
// restores the steady clock.
void SetTimeSourceForTesting(std::function<DWORD()> source);
