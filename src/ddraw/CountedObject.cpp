/*
 * Moves the reference count and holds the shells, so a dead object can still answer calls.
 */
#include "CountedObject.h"

#include <vector>

#include "NeverDestroyed.h"

namespace {

std::vector<std::unique_ptr<CountedObject>>& Shells() {
  static NeverDestroyed<std::vector<std::unique_ptr<CountedObject>>> shells;
  return shells.Get();
}

}  // namespace

ULONG CountedObject::AddReference() {
  if (References == 0) return 0;
  return ++References;
}

ULONG CountedObject::DropReference() {
  // At zero the unsigned count would wrap to its maximum and revive the object.
  if (References == 0) return 0;
  if (--References == 0) Free();
  return References;
}

void KeepShell(std::unique_ptr<CountedObject> shell) {
  Shells().push_back(std::move(shell));
}
