#include "HeapSettings.h"

#include <malloc.h>

namespace {

// The largest threshold the allocator accepts on 64-bit systems: blocks below it come from the
// heap, so a 1920x1080 picture's DIB data (about 6 MiB) is served from memory already touched.
constexpr int MapThreshold = 32 * 1024 * 1024;
// Freed memory at the top of the heap stays with the process up to this much; a frame's blocks
// together stay well below it even for large pictures.
constexpr int TrimThreshold = 512 * 1024 * 1024;

}  // namespace

void KeepFreedBlocksForReuse() {
  mallopt(M_MMAP_THRESHOLD, MapThreshold);
  mallopt(M_TRIM_THRESHOLD, TrimThreshold);
}
