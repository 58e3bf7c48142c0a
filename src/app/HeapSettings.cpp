#include "HeapSettings.h"

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

// The largest threshold the allocator accepts on 64-bit systems: blocks below it come from the
// heap, so a 1920x1080 picture's DIB data (about 6 MiB) is served from memory already touched.
constexpr int MapThreshold = 32 * 1024 * 1024;
// Freed memory at the top of the heap stays with the process up to this much; a frame's blocks
// together stay well below it even for large pictures.
constexpr int TrimThreshold = 512 * 1024 * 1024;
// How far the heap grows at once when the run starts: room for the pictures, the bitmaps, the
// surfaces and a frame's blocks at the largest sizes measured, with the window's own pixels.
constexpr std::size_t HeapReserve = 256 * 1024 * 1024;
constexpr int DefaultTopPad = 128 * 1024;
// What the start needs of the address space after the reserve is made: Qt's plugins and the
// libraries they load, the stacks of Qt's threads and the allocator's arena of each. Under Xvfb a
// start grows the address space by about 220 MiB from here; a desktop session starts more of
// Qt's threads, hence the margin.
constexpr std::size_t RoomForTheStart = 320 * 1024 * 1024;

// The bytes of address space left below the process's limit, or no value when there is none.
std::optional<std::size_t> UnusedAddressSpace() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const std::size_t used = pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// Grows the heap by the reserve in one step and asks the system to back that stretch with large
// pages where it has them. A frame walks several megabytes of picture memory row after row; on
// 4 KiB pages each of them costs a walk of the page tables once the pages outnumber the address
// cache, and that cost, not the copying, made the larger pictures' frames slow.
void ReserveHeapOnLargePages(std::size_t reserve) {
  if (reserve == 0) return;
  mallopt(M_TOP_PAD, static_cast<int>(reserve));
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
  ReserveHeapOnLargePages(HeapReserveWithin(UnusedAddressSpace()));
}

std::size_t HeapReserveWithin(std::optional<std::size_t> unused) {
  if (!unused) return HeapReserve;
  if (*unused <= RoomForTheStart) return 0;
  return std::min(HeapReserve, *unused - RoomForTheStart);
}
