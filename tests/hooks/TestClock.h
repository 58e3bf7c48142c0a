#pragma once
// The test programs' clock under timeGetTime: tests set it (to reach the wrap, or to make frame
// times exact); without a source it is the steady clock, as in the program.
#include <cstdint>
#include <functional>

// The source returns milliseconds at full width, as a steady clock counts them; timeGetTime
// truncates them to 32 bits. An empty function restores the steady clock.
void SetTimeSourceForTesting(std::function<std::int64_t()> source);
