#pragma once
// The reference count shared by every DirectDraw object of the stand-in. Counts start at one; at
// zero the object gives up what it holds. Its small shell stays allocated for the rest of the run,
// so that a stray Release after the end is counted as an error instead of touching freed memory.
#include <memory>
#include <utility>

#include "WinTypes.h"

class CountedObject {
 public:
  virtual ~CountedObject() = default;
  CountedObject(const CountedObject&) = delete;
  CountedObject& operator=(const CountedObject&) = delete;
  bool Alive() const { return References > 0; }

 protected:
  CountedObject() = default;
  ULONG AddReference();
  ULONG DropReference();
  // Releases what the object holds, once, when the last reference goes.
  virtual void Free() = 0;

 private:
  ULONG References = 1;
};

void KeepShell(std::unique_ptr<CountedObject> shell);

template <class T, class... Args>
T* MakeDDrawObject(Args&&... args) {
  auto object = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = object.get();
  KeepShell(std::move(object));
  return raw;
}
