#pragma once
// The memory of a client area's pixels (private to the component library): a memory file mapped
// here, which a screen presenter can hand to the window system to read the pixels where they lie,
// without a copy; plain memory where the system makes no memory file. Starts zeroed.
#include <cstddef>

#include "WinTypes.h"

class SurfaceMemory {
 public:
  SurfaceMemory() = default;
  explicit SurfaceMemory(std::size_t bytes);
  ~SurfaceMemory();
  SurfaceMemory(SurfaceMemory&& other) noexcept;
  SurfaceMemory& operator=(SurfaceMemory&& other) noexcept;
  SurfaceMemory(const SurfaceMemory&) = delete;
  SurfaceMemory& operator=(const SurfaceMemory&) = delete;

  BYTE* data() const { return FAddress; }
  std::size_t size() const { return FBytes; }
  bool empty() const { return FBytes == 0; }
  void clear() { *this = SurfaceMemory(); }
  // The memory file, which stays the memory's own; -1 for plain memory or none.
  int File() const { return FFile; }

 private:
  void Release();

  BYTE* FAddress = nullptr;
  std::size_t FBytes = 0;
  int FFile = -1;
  bool FMapped = false;
};
