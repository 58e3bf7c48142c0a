#include "HeapInUse.h"

#include <malloc.h>

std::int64_t HeapInUseBytes() {
  // Large blocks are mapped one by one and counted apart from the rest of the heap.
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}
