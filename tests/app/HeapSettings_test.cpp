#include "HeapSettings.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct Mapping {
  bool Found = false;
  std::string Name;   // "[heap]", a file, or empty for anonymous memory
  std::string Flags;  // the kernel's VmFlags, two letters each
};

// The mapping of this process that holds `address`, as /proc/self/smaps describes it.
Mapping MappingOf(const void* address) {
  const auto where = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  Mapping mapping;
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t low = 0, high = 0;
    char dash = 0;
    std::istringstream fields(line);
    if (fields >> std::hex >> low >> dash >> high && dash == '-') {
      if (mapping.Found) break;
      inside = where >= low && where < high;
      if (!inside) continue;
      mapping.Found = true;
      std::string permissions, offset, device, inode;
      fields >> permissions >> offset >> device >> inode;
      std::getline(fields >> std::ws, mapping.Name);
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      mapping.Flags = line.substr(8);
    }
  }
  return mapping;
}

bool SystemHasLargePages() {
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string text;
  std::getline(mode, text);
  return !text.empty() && text.find("[never]") == std::string::npos;
}

// The DIB data of a 1920x1080 picture is a frame's largest block: it must come from the heap that
// the process keeps, not from a mapping of its own that each frame would fault in again, and that
// heap must be the part advised for large pages.
TEST(HeapSettings, PictureSizedBlocksComeFromTheKeptHeapOnLargePages) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator replaces the C library's";
#endif
  KeepFreedBlocksForReuse();
  constexpr std::size_t size = 1920 * 1080 * 3;
  const auto block = std::make_unique_for_overwrite<unsigned char[]>(size);
  // The advised stretch starts at the first whole page of the heap's free top, so a block that
  // comes first from there may begin on the page below it: its middle tells where its bulk lies.
  const Mapping mapping = MappingOf(block.get() + size / 2);
  ASSERT_TRUE(mapping.Found);
  EXPECT_EQ(mapping.Name, "[heap]");
  if (SystemHasLargePages()) {
    EXPECT_NE(mapping.Flags.find(" hg"), std::string::npos) << mapping.Flags;
  }
}

// Under a limit on the address space the heap grows only by what leaves the rest of the start
// its room (320 MiB), and by nothing when even that is not there; without a limit, by 256 MiB.
TEST(HeapSettings, TheStartsGrowthLeavesRoomBelowALimit) {
  constexpr std::size_t MiB = 1024 * 1024;
  struct Case {
    std::optional<std::size_t> Unused;
    std::size_t Reserve;
  };
  const Case cases[] = {
      {std::nullopt, 256 * MiB},
      {4096 * MiB, 256 * MiB},
      {576 * MiB, 256 * MiB},
      {575 * MiB, 255 * MiB},
      {400 * MiB, 80 * MiB},
      {321 * MiB, 1 * MiB},
      {320 * MiB, 0},
      {270 * MiB, 0},
      {0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeapReserveWithin(c.Unused), c.Reserve)
        << (c.Unused ? std::to_string(*c.Unused / MiB) + " MiB unused" : "no limit");
  }
}

}  // namespace
