#pragma once
// Heap memory in use by this process, as the allocator counts it.
#include <cstdint>

// Bytes handed out by the allocator and not yet freed, mapped blocks included (glibc's mallinfo2:
// uordblks + hblkhd). Unlike resident memory it moves by the size of every block that is kept, so
// a small leak per frame shows.
std::int64_t HeapInUseBytes();
