// The memory of a client area's pixels, which the X server is handed to read them where they lie.
#include "SurfaceMemory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <utility>

namespace {

// What the server maps of the memory file must be the pixels the program writes, from the start.
TEST(SurfaceMemory, ItsFileHoldsWhatIsWrittenAndStartsZeroed) {
  constexpr std::size_t Bytes = 3 * 4096 + 20;
  SurfaceMemory memory(Bytes);
  ASSERT_GE(memory.File(), 0) << "no memory file here";
  ASSERT_EQ(memory.size(), Bytes);
  memory.data()[0] = 0x11;
  memory.data()[Bytes - 1] = 0x22;
  void* other = mmap(nullptr, Bytes, PROT_READ, MAP_SHARED, memory.File(), 0);
  ASSERT_NE(other, MAP_FAILED);
  const auto* seen = static_cast<const BYTE*>(other);
  EXPECT_EQ(seen[0], 0x11);
  EXPECT_EQ(seen[Bytes - 1], 0x22);
  EXPECT_EQ(seen[4096], 0);
  munmap(other, Bytes);
}

TEST(SurfaceMemory, MovedMemoryHasOneOwner) {
  SurfaceMemory first(64);
  BYTE* address = first.data();
  const int file = first.File();
  SurfaceMemory second(std::move(first));
  EXPECT_EQ(second.data(), address);
  EXPECT_EQ(second.File(), file);
  EXPECT_TRUE(first.empty());  // NOLINT(bugprone-use-after-move): moved from on purpose
  EXPECT_EQ(first.File(), -1);
  second.clear();
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(SurfaceMemory(0).data(), nullptr);
}

}  // namespace
