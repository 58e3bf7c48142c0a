#include "HeapSettings.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The largest threshold the allocator accepts on 64-bit systems: blocks below it come from the
// heap, so a 1920x1080 picture's DIB data (about 6 MiB) is served from memory already touched.
constexpr int MapThreshold = 32 * 1024 * 1024;
// Freed memory at the top of the heap stays with the process up to this much; a frame's blocks
// together stay well below it even for large pictures.
constexpr int TrimThreshold = 512 * 1024 * 1024;
// How far the heap grows at once when the run starts: room for the pictures, the bitmaps, the
// surfaces and a frame's blocks at the largest sizes measured, with the window's own pixels.
constexpr int HeapReserve = 256 * 1024 * 1024;
constexpr int DefaultTopPad = 128 * 1024;

// Grows the heap by the reserve in one step and asks the system to back that stretch with large
// pages where it has them. A frame walks several megabytes of picture memory row after row; on
// 4 KiB pages each of them costs a walk of the page tables once the pages outnumber the address
// cache, and that cost, not the copying, made the larger pictures' frames slow.
void ReserveHeapOnLargePages() {
  mallopt(M_TOP_PAD, HeapReserve);
  // The free room at the top of the heap, which ends where the heap does; the blocks handed out
  // next come from there first, so it is advised too.
  const std::size_t freeTop = mallinfo2().keepcost;
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // One byte more than that room, so that the request grows the heap.
  void* volatile request = std::malloc(freeTop + 1);
  std::free(request);
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  mallopt(M_TOP_PAD, DefaultTopPad);
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t start = (before - freeTop + page - 1) / page * page;
  // Without large pages, or when the heap did not grow here, nothing changes.
  if (after > start) madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
}

}  // namespace

void KeepFreedBlocksForReuse() {
  mallopt(M_MMAP_THRESHOLD, MapThreshold);
  mallopt(M_TRIM_THRESHOLD, TrimThreshold);
  ReserveHeapOnLargePages();
}
