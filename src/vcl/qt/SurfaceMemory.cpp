/*
 * Holds one zeroed block of bytes, from a mapped memory file or, if any step of making that fails,
 * from the heap. FMapped records which, so that Release frees it the matching way, and moves pass
 * on all four fields so that one object owns the block.
 */
#include "SurfaceMemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <utility>

SurfaceMemory::SurfaceMemory(std::size_t bytes) {
  if (bytes == 0) return;
  const int file = memfd_create("lumaris-client-area", MFD_CLOEXEC);
  if (file >= 0 && ftruncate(file, static_cast<off_t>(bytes)) == 0) {
    void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (address != MAP_FAILED) {
      FAddress = static_cast<BYTE*>(address);
      FBytes = bytes;
      FFile = file;
      FMapped = true;
      return;
    }
  }
  // Sizing or mapping failed: the descriptor is closed here and FFile stays -1.
  if (file >= 0) close(file);
  FAddress = new BYTE[bytes]();
  FBytes = bytes;
}

SurfaceMemory::~SurfaceMemory() {
  Release();
}

SurfaceMemory::SurfaceMemory(SurfaceMemory&& other) noexcept
    : FAddress(std::exchange(other.FAddress, nullptr)),
      FBytes(std::exchange(other.FBytes, 0)),
      FFile(std::exchange(other.FFile, -1)),
      FMapped(std::exchange(other.FMapped, false)) {}

SurfaceMemory& SurfaceMemory::operator=(SurfaceMemory&& other) noexcept {
  if (this != &other) {
    Release();
    FAddress = std::exchange(other.FAddress, nullptr);
    FBytes = std::exchange(other.FBytes, 0);
    FFile = std::exchange(other.FFile, -1);
    FMapped = std::exchange(other.FMapped, false);
  }
  return *this;
}

void SurfaceMemory::Release() {
  if (FMapped) {
    munmap(FAddress, FBytes);
    close(FFile);
  } else {
    // An empty or moved-from object comes here too, with a null address that delete[] ignores.
    delete[] FAddress;
  }
  FAddress = nullptr;
  FBytes = 0;
  FFile = -1;
  FMapped = false;
}
